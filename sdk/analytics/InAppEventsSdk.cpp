/*
 * Reports in-app events whose values all stay strings; InitSDK logs and stores nothing, so
 * starting is left to StartSDK.
 */
#include "sdk/analytics/InAppEventsSdk.h"

#include "engine/core/Log.h"

namespace sdk {

void InAppEventsSdk::InitSDK(const std::string& devKey, const std::string& appId) {
  if (devKey.empty()) engine::Log::Warning("Analytics: in-app events started without a dev key");
  engine::Log::Info("Analytics: in-app events for " + appId);
}

void InAppEventsSdk::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
  // A map becomes a JSON object, an empty one {}.
  Take(name, nlohmann::json(values));
}

}  // namespace sdk
