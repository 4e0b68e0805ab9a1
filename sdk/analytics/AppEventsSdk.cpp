/*
 * Packs an app event into one JSON object; params that are not an object become {}.
 */
#include "sdk/analytics/AppEventsSdk.h"

namespace sdk {

void AppEventsSdk::LogAppEvent(const std::string& name, double valueToSum, const nlohmann::json& params) {
  Take(name, {{"valueToSum", valueToSum}, {"parameters", params.is_object() ? params : nlohmann::json::object()}});
}

}  // namespace sdk
