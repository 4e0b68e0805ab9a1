/*
 * Takes events from the services, stores them in the queue and posts them to the collector in
 * batches. Record stores; Input, once per frame, lets Pump decide whether a batch is due, Send
 * posts it, and OnAnswer removes it on success or sets a pause on failure. inFlight_ holds back a
 * second post while one is unanswered, so the same rows are not read into two batches at once.
 */
#include "sdk/analytics/AnalyticsPipeline.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/HttpSystem.h"
#include "engine/platform/Network.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"

namespace sdk {

namespace {

constexpr double kFirstRetry = 1.0;
constexpr double kLongestRetry = 60.0;
constexpr const char* kQueueFile = "AnalyticsQueue.db";

// 128 random bits as hex: unique across installations and runs (a seeded generator would repeat
// the ids of an earlier run and the collector would drop the new events as seen).
std::string RandomId() {
  // Eight hex digits per 32-bit word make 32 characters, lowest four bits first: 0x1234abcd is
  // written as dcba4321.
  std::random_device device;
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  for (int word = 0; word < 4; ++word) {
    std::uint32_t bits = device();
    for (int i = 0; i < 8; ++i, bits >>= 4) out += digits[bits & 0xf];
  }
  return out;
}

double UnixNow() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

AnalyticsPipeline::AnalyticsPipeline() : session_(RandomId()) {
  collectorURL_ = engine::Settings::GetString("Analytics.collectorURL");
  // At least 1: a batch of 0 would post empty lists, and SQLite takes a negative LIMIT as no limit
  // at all.
  batchSize_ = std::max(1, engine::Settings::GetInt("Analytics.batchSize", batchSize_));
  flushInterval_ = std::max(0.0f, engine::Settings::GetFloat("Analytics.flushInterval", static_cast<float>(flushInterval_)));
  maxQueued_ = std::max(1, engine::Settings::GetInt("Analytics.maxQueued", maxQueued_));
  const auto& dir = engine::Application::persistentDataPath();
  queue_.Open(dir.empty() ? std::filesystem::path(":memory:") : dir / kQueueFile);
  nextFlush_ = engine::Time::unscaledTime() + flushInterval_;
}

AnalyticsPipeline::~AnalyticsPipeline() {
  // The answer's callback holds this, so a pending request must not outlive the pipeline.
  if (inFlight_ && engine::HttpSystem::Instance()) engine::HttpSystem::Instance()->Cancel(inFlight_);
}

AnalyticsPipeline& AnalyticsPipeline::Get() { return engine::Engine::Get().State<AnalyticsPipeline>(); }

bool AnalyticsPipeline::ShareUsageData() { return engine::Preferences::Instance().GetInt(kShareUsageKey, 1) != 0; }

void AnalyticsPipeline::SetShareUsageData(bool share) { engine::Preferences::Instance().SetInt(kShareUsageKey, share ? 1 : 0); }

AnalyticsPipeline::ServiceStats AnalyticsPipeline::stats(const std::string& service) const {
  // find, not operator[], so that asking about an unknown service adds no entry.
  auto it = stats_.find(service);
  return it == stats_.end() ? ServiceStats{} : it->second;
}

void AnalyticsPipeline::Record(const std::string& service, const std::string& name, nlohmann::json params) {
  ServiceStats& s = stats_[service];
  ++s.count;
  // Copied here because params is moved into the event further down.
  s.last = {{"name", name}, {"params", params}};
  if (!ShareUsageData()) return;
  AnalyticsEvent e;
  e.id = RandomId();
  e.service = service;
  e.name = name;
  e.params = std::move(params);
  e.time = UnixNow();
  e.session = session_;
  // Append fills in e.seq, so it comes before e is moved into recent_.
  const int dropped = queue_.Append(e, maxQueued_);
  if (dropped > 0) {
    dropped_ += dropped;
    engine::Log::Warning("Analytics: queue full, dropped the oldest " + std::to_string(dropped) + " event(s)");
  }
  recent_.push_front({std::move(e), false});
  if (recent_.size() > kRecentKept) recent_.pop_back();
}

void AnalyticsPipeline::Input() { Pump(engine::Time::unscaledTime()); }

void AnalyticsPipeline::Pump(double now) {
  const bool reachable = engine::Network::IsReachable();
  // The network coming back ends the pause at once: the failures were for want of it.
  if (reachable && !reachable_) retryAt_ = now;
  reachable_ = reachable;
  // Events queued before sharing was switched off stay in the queue and wait until it is on again.
  if (inFlight_ || collectorURL_.empty() || queue_.Count() == 0 || !ShareUsageData()) return;
  if (now < retryAt_) return;
  // With a batch size of 50, 50 waiting events go at once, while 12 wait until nextFlush_.
  if (queue_.Count() < batchSize_ && now < nextFlush_) return;
  Send(now);
}

void AnalyticsPipeline::Send(double now) {
  engine::HttpSystem* http = engine::HttpSystem::Instance();
  if (!http) return;
  // The batch is a copy; its rows stay queued until OnAnswer removes them by seq, so events
  // recorded meanwhile are untouched.
  std::vector<AnalyticsEvent> batch = queue_.Oldest(batchSize_);
  nlohmann::json events = nlohmann::json::array();
  for (const AnalyticsEvent& e : batch) events.push_back(e.ToJson());
  engine::HttpRequest req;
  req.url = collectorURL_;
  req.post = true;
  req.postBody = nlohmann::json{{"events", std::move(events)}}.dump();
  req.headers = {{"Content-Type", "application/json"}};
  req.maxBytes = 64 * 1024;
  // Counted from the post, not from its answer.
  nextFlush_ = now + flushInterval_;
  // The id is kept before the answer can arrive; a refusal answers in a later frame.
  inFlight_ = http->Get(std::move(req), [this, batch = std::move(batch)](const engine::HttpResponse& r) {
    inFlight_ = 0;
    OnAnswer(batch, r.ok, r.error, engine::Time::unscaledTime());
  });
}

void AnalyticsPipeline::OnAnswer(const std::vector<AnalyticsEvent>& batch, bool ok, const std::string& error, double now) {
  if (!ok) {
    // Pauses run 1, 2, 4, 8, 16, 32 and then 60 s, as 64 is cut to kLongestRetry.
    retryDelay_ = retryDelay_ <= 0.0 ? kFirstRetry : std::min(kLongestRetry, retryDelay_ * 2.0);
    retryAt_ = now + retryDelay_;
    engine::Log::Info("Analytics: collector not reached (" + error + "), " + std::to_string(batch.size()) +
                      " event(s) kept; next try in " + std::to_string(static_cast<int>(retryDelay_)) + " s");
    return;
  }
  retryDelay_ = 0.0;
  std::vector<std::int64_t> seqs;
  for (const AnalyticsEvent& e : batch) seqs.push_back(e.seq);
  queue_.Remove(seqs);
  sent_ += static_cast<int>(batch.size());
  // Entries are matched by id, and a mark set by an earlier batch is kept.
  for (Recent& r : recent_)
    r.sent = r.sent || std::any_of(batch.begin(), batch.end(), [&](const AnalyticsEvent& e) { return e.id == r.event.id; });
  // A full queue behind this batch goes out without waiting for the interval.
  if (queue_.Count() >= batchSize_) nextFlush_ = now;
}

}  // namespace sdk
