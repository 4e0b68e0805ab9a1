#pragma once
#include <atomic>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "sdk/ads/AdWorker.h"

namespace sdk {

// What the three analytics SDK stand-ins share: an asynchronous start on the SDK's own thread
// ("Analytics.initLatency" real seconds), and events handed to the one durable pipeline under
// the service's name. Events are taken on the main thread, before the start has finished too (a
// real SDK buffers them); an event without a name is refused with a log line, as the services do.
class AnalyticsService {
 public:
  explicit AnalyticsService(std::string service) : service_(std::move(service)) {}
  virtual ~AnalyticsService() = default;
  AnalyticsService(const AnalyticsService&) = delete;
  AnalyticsService& operator=(const AnalyticsService&) = delete;

  bool IsInitialized() const { return initialized_; }
  const std::string& service() const { return service_; }

 protected:
  // Finishes the start on the SDK's thread, then runs `done` there.
  void StartAsync(std::function<void()> done);
  void Take(const std::string& name, nlohmann::json params);

 private:
  std::string service_;
  std::atomic<bool> initialized_{false};
  // Declared last: destroyed first, so no start finishes on a half-destroyed service.
  AdWorker worker_;
};

}  // namespace sdk
