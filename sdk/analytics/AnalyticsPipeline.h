#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/EngineSystem.h"
#include "sdk/analytics/EventQueue.h"

namespace sdk {

// Where every analytics service stand-in puts its events: one durable queue in the data folder
// ("AnalyticsQueue.db") and a sender that posts them in batches as JSON to
// "Analytics.collectorURL" ({"events": [...]}, at most "Analytics.batchSize" per post, at the
// latest every "Analytics.flushInterval" seconds). Events leave the queue only when the
// collector answers 2xx; a failure or no network retries with a doubling pause (1 s to 60 s),
// at once when the network comes back. The queue holds at most "Analytics.maxQueued" events,
// the oldest dropped first. While the player has switched "Share usage data" off (preference
// kShareUsageKey = 0) nothing is queued or sent. Engine state (Engine::State); main thread only.
class AnalyticsPipeline : public engine::EngineSystem {
 public:
  // Preference key of the "Share usage data" switch: 1 (default) shares, 0 does not.
  static constexpr const char* kShareUsageKey = "Analytics.shareUsageData";
  static constexpr int kRecentKept = 40;

  // One event as the "What we send" page lists it.
  struct Recent {
    AnalyticsEvent event;
    bool sent = false;
  };
  // What one service has been handed this run (with sharing off too).
  struct ServiceStats {
    int count = 0;
    nlohmann::json last;  // {"name", "params"}
  };

  AnalyticsPipeline();
  ~AnalyticsPipeline() override;

  // The engine's pipeline (made on first use).
  static AnalyticsPipeline& Get();

  // Takes one event of a service; queued unless sharing is off.
  void Record(const std::string& service, const std::string& name, nlohmann::json params);
  // Sends what is due; the engine calls it once per frame.
  void Input() override;

  static bool ShareUsageData();
  static void SetShareUsageData(bool share);

  int queued() const { return queue_.Count(); }
  int sent() const { return sent_; }
  int dropped() const { return dropped_; }
  const std::string& session() const { return session_; }
  ServiceStats stats(const std::string& service) const;
  const std::deque<Recent>& recent() const { return recent_; }

 private:
  void Pump(double now);
  void Send(double now);
  void OnAnswer(const std::vector<AnalyticsEvent>& batch, bool ok, const std::string& error, double now);

  EventQueue queue_;
  std::string session_;
  std::string collectorURL_;
  int batchSize_ = 50;
  double flushInterval_ = 5.0;
  int maxQueued_ = 10000;
  int sent_ = 0;
  int dropped_ = 0;
  double nextFlush_ = 0.0;
  double retryAt_ = 0.0;
  double retryDelay_ = 0.0;
  bool reachable_ = true;
  std::uint64_t inFlight_ = 0;
  std::map<std::string, ServiceStats> stats_;
  std::deque<Recent> recent_;
};

}  // namespace sdk
