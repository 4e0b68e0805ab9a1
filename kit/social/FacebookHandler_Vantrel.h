#pragma once
#include <string>

#include "engine/core/Component.h"
#include "sdk/analytics/AppEventsSdk.h"

// The social network's SDK as far as the analytics fan-out needs it: initialisation (when the
// plugin manager leaves the first scene online) and app events, which are sent only once the SDK
// is initialised. Lives in the first scene with the kit.
class FacebookHandler_Vantrel : public engine::Component {
 public:
  static inline FacebookHandler_Vantrel* Instance = nullptr;
  // True once the SDK is initialised and the app activated.
  bool isInitialized = false;

  void Initialize();
  // App event page, value to sum 1.0; the level form adds the parameter { page -> levelNo }.
  void LogEvent(const std::string& page);
  void LogEvent(const std::string& page, int levelNo);

  void Awake() override;
  void OnDestroy() override;

 private:
  void ActivateApp();
  sdk::AppEventsSdk sdk_;
};
