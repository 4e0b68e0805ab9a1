/*
 * Starts a service after a delay on its worker thread and passes named events to the pipeline,
 * whether or not the start has finished.
 */
#include "sdk/analytics/AnalyticsService.h"

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "sdk/analytics/AnalyticsPipeline.h"

namespace sdk {

void AnalyticsService::StartAsync(std::function<void()> done) {
  worker_.Post(engine::Settings::GetFloat("Analytics.initLatency", 0.2f), [this, done = std::move(done)] {
    // Set before done runs, so the callback already sees IsInitialized() true.
    initialized_ = true;
    if (done) done();
  });
}

void AnalyticsService::Take(const std::string& name, nlohmann::json params) {
  if (name.empty()) {
    engine::Log::Warning("Analytics: " + service_ + " event without a name refused");
    return;
  }
  AnalyticsPipeline::Get().Record(service_, name, std::move(params));
}

}  // namespace sdk
