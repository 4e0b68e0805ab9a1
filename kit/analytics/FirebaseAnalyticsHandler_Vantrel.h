#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Component.h"
#include "sdk/firebase/FirebaseSdk.h"

// Sets up the messaging SDK when it starts: with no network at all nothing is set up this run;
// otherwise the dependency check runs, and when it fails the first scene is left (once, and only
// while it is still the active scene). Token and message events are logged, the token's value
// never. Its analytics events carry the ad network handler's impression and revenue records;
// the game itself sends none.
class FirebaseAnalyticsHandler_Vantrel : public engine::Component {
 public:
  static inline engine::Ref<FirebaseAnalyticsHandler_Vantrel> Instance;

  void LogEvent(const std::string& eventName);
  void LogEvent(const std::string& eventName, int levelNo);
  // The ad network handler's impression and revenue records (ad format, currency, value).
  void LogEvent(const std::string& eventName, nlohmann::json parameters);
  // The SDK (the scenario command `firebase message SENDER` delivers through it).
  sdk::FirebaseSdk& sdk() { return sdk_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnDependencies(const std::string& status);
  sdk::FirebaseSdk sdk_;
};
