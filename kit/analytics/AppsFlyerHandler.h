#pragma once
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "sdk/analytics/InAppEventsSdk.h"

// The attribution service's in-app events. Its dev key is "AppsFlyerHandler.AppFlyersID"; the
// app id is the application's package identifier.
class AppsFlyerHandler : public engine::Component {
 public:
  std::string AppFlyersID;
  static inline engine::Ref<AppsFlyerHandler> Instance;

  // In-app event eventName with the values { eventName -> "Vantrel" }.
  void LogEvent(const std::string& eventName);
  void trackEvent(const std::string& eventName, const std::map<std::string, std::string>& eventValues);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  sdk::InAppEventsSdk sdk_;
};
