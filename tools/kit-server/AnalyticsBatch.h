#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Reads the body a game posts to the analytics collector: {"events": [{"id", "service", "name",
// "params", "time", "session"}, ...]}. All or nothing: one malformed event refuses the batch,
// so a sender never sees part of a batch taken and the rest lost.
class AnalyticsBatch {
 public:
  static constexpr size_t kMaxEvents = 1000;
  static constexpr size_t kMaxIdLength = 128;

  // The events of a well-formed batch; false with the reason in *error otherwise.
  static bool Parse(const std::string& body, std::vector<nlohmann::json>& events, std::string* error);
};
