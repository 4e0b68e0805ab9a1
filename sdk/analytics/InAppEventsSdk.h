#pragma once
#include <map>

#include "sdk/analytics/AnalyticsService.h"

namespace sdk {

// The attribution service's in-app events ("inapp"): a name and a string-to-string map.
class InAppEventsSdk : public AnalyticsService {
 public:
  InAppEventsSdk() : AnalyticsService("inapp") {}
  // Takes the dev key and the application's id; StartSDK then starts it.
  void InitSDK(const std::string& devKey, const std::string& appId);
  // `done` runs on the SDK's thread once started.
  void StartSDK(std::function<void()> done = {}) { StartAsync(std::move(done)); }
  void SendEvent(const std::string& name, const std::map<std::string, std::string>& values);
};

}  // namespace sdk
