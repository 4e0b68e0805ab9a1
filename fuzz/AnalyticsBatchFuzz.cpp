// Arbitrary bytes as the body of a POST /analytics: the collector's batch reader must refuse or
// accept without crashing, and what it accepts must be the events with text ids it promises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "AnalyticsBatch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<nlohmann::json> events;
  std::string error;
  const std::string body(reinterpret_cast<const char*>(data), size);
  if (AnalyticsBatch::Parse(body, events, &error)) {
    for (const auto& e : events)
      if (!e["id"].is_string() || e["id"].get_ref<const std::string&>().empty()) std::abort();
  } else if (!events.empty() || error.empty()) {
    std::abort();
  }
  return 0;
}
