#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

// One-shot connectivity probe: a GET of the probe address ("InternetHandler.probeURL") that must
// be answered, with any status, within timeOut seconds of game time. The time budget is spent across the whole
// process (timer is never reset), and once a probe has timed out every later probe fails.
class InternetHandler : public engine::Component {
 public:
  static inline engine::Ref<InternetHandler> Instance;

  float timeOut = 10.0f;
  float timer = 0.0f;
  bool failed = false;

  // The probe as a step sequence for the caller to start; calls action(connected) exactly once.
  engine::Co CheckInternetConnection(std::function<void(bool)> action);

  void Awake() override;
  void OnDestroy() override;
};
