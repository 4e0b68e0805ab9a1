/*
 * Answers the dependency check and delivers the token and messages from a worker thread, and
 * passes events straight to the analytics pipeline on the caller's thread. mutex_ guards
 * messageReceived_, which the subscribing thread writes and the worker reads.
 */
#include "sdk/firebase/FirebaseSdk.h"

#include <random>

#include "engine/platform/Settings.h"
#include "sdk/analytics/AnalyticsPipeline.h"

namespace sdk {

namespace {

std::string NewToken() {
  std::random_device device;
  std::string token;
  for (int i = 0; i < 6; ++i) token += std::to_string(device());
  return token;
}

}  // namespace

void FirebaseSdk::CheckAndFixDependenciesAsync(StatusCallback done) {
  const std::string status = engine::Settings::GetString("Firebase.dependencyStatus", "Available");
  worker_.Post(engine::Settings::GetFloat("Firebase.checkLatency", 0.5f), [status, done = std::move(done)] {
    if (done) done(status);
  });
}

void FirebaseSdk::SubscribeMessaging(TextCallback tokenReceived, TextCallback messageReceived) {
  {
    std::lock_guard lock(mutex_);
    // Stored before the token job is posted, so messages can be received by the time the token
    // arrives.
    messageReceived_ = std::move(messageReceived);
  }
  worker_.Post(0.1, [tokenReceived = std::move(tokenReceived)] {
    if (tokenReceived) tokenReceived(NewToken());
  });
}

void FirebaseSdk::DeliverMessage(const std::string& sender) {
  worker_.Post(0.0, [this, sender] {
    TextCallback received;
    {
      std::lock_guard lock(mutex_);
      // Copied under the lock and called outside it, so the callback may subscribe again without
      // locking up on mutex_.
      received = messageReceived_;
    }
    if (received) received(sender);
  });
}

void FirebaseSdk::LogEvent(const std::string& name) { AnalyticsPipeline::Get().Record("firebase", name, nlohmann::json::object()); }

void FirebaseSdk::LogEvent(const std::string& name, const std::string& parameter, int value) {
  // A parameter "level" with value 3 becomes {"level": 3}.
  AnalyticsPipeline::Get().Record("firebase", name, {{parameter, value}});
}

void FirebaseSdk::LogEvent(const std::string& name, nlohmann::json parameters) {
  AnalyticsPipeline::Get().Record("firebase", name, std::move(parameters));
}

}  // namespace sdk
