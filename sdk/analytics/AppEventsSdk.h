#pragma once
#include "sdk/analytics/AnalyticsService.h"

namespace sdk {

// The social network's app events ("social"): a name, a value to sum and typed parameters.
class AppEventsSdk : public AnalyticsService {
 public:
  AppEventsSdk() : AnalyticsService("social") {}
  // Starts the SDK; `done` runs on the SDK's thread.
  void Init(std::function<void()> done) { StartAsync(std::move(done)); }
  // params: an object of numbers and texts.
  void LogAppEvent(const std::string& name, double valueToSum, const nlohmann::json& params);
};

}  // namespace sdk
