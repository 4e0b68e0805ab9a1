#pragma once
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "sdk/ads/AdWorker.h"

namespace sdk {

// The messaging and app-health SDK on the desktop. The dependency check answers
// "Firebase.dependencyStatus" ("Available" or any other status name) after
// "Firebase.checkLatency" real seconds, on the SDK's thread; once the messaging events are
// subscribed, a registration token arrives there too. Messages are delivered by DeliverMessage
// (the scenario command `firebase message SENDER`). Analytics events go to the durable pipeline
// as service "firebase" (main thread).
class FirebaseSdk {
 public:
  using StatusCallback = std::function<void(const std::string& status)>;
  using TextCallback = std::function<void(const std::string& text)>;

  FirebaseSdk() = default;
  FirebaseSdk(const FirebaseSdk&) = delete;
  FirebaseSdk& operator=(const FirebaseSdk&) = delete;

  void CheckAndFixDependenciesAsync(StatusCallback done);
  // Token and message events; both run on the SDK's thread. The token follows the subscription.
  void SubscribeMessaging(TextCallback tokenReceived, TextCallback messageReceived);
  // A message from `sender` arrives (ignored until subscribed).
  void DeliverMessage(const std::string& sender);
  void LogEvent(const std::string& name);
  void LogEvent(const std::string& name, const std::string& parameter, int value);
  // An event with several parameters (a JSON object of names to numbers or texts).
  void LogEvent(const std::string& name, nlohmann::json parameters);

 private:
  std::mutex mutex_;
  TextCallback messageReceived_;
  AdWorker worker_;
};

}  // namespace sdk
