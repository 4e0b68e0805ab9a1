#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

// Reports the first start of an installation to the maker's install counter, once: after a
// successful report the preferences key "CountIncreasedOnInstall" keeps it from repeating.
class TrackInstallsHandler : public engine::Component {
 public:
  static inline engine::Ref<TrackInstallsHandler> Instance;
  bool isInitialized = false;
  // Base address of the install counter (setting "TrackInstallsHandler.TrackServer").
  std::string TrackServer;

  // The report as a step sequence for the caller to start.
  engine::Co Initialize();

  void Awake() override;
  void OnDestroy() override;
};
