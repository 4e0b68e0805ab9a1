#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace sdk {

// One analytics event as the durable queue keeps it and the collector receives it.
struct AnalyticsEvent {
  std::int64_t seq = 0;      // queue order; 0 until stored
  std::string id;            // unique over every installation and run: the collector's de-duplication key
  std::string service;       // "social", "design", "inapp" or "firebase"
  std::string name;
  nlohmann::json params = nlohmann::json::object();
  double time = 0.0;         // seconds since 1970 (UTC) when the event was taken
  std::string session;       // one value per program start

  // The collector's shape: {"id", "service", "name", "params", "time", "session"}.
  nlohmann::json ToJson() const;
};

}  // namespace sdk
