#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/tween/TweenHandle.h"

// The idle pulse of a button that wants attention: from the frame after it is enabled, its
// scale swings to 1.15 and back forever (0.75 s each way). Disabling it stops the pulse and
// puts the button back at the scale it had.
class ButtonHighLightScript : public engine::Component {
 public:
  // Authored with the button; the pulse does not read them.
  float changeAmount = 0.1f;
  float totalTime = 0.25f;
  float delayTime = 0.25f;
  bool isScaling = false;

  static constexpr float kPulseScale = 1.15f;
  static constexpr float kLegSeconds = 0.75f;

  bool pulsing() const { return pulse_.IsActive(); }

  void Load(engine::FieldReader& r) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Co StartPulse();
  engine::TweenHandle pulse_;
  glm::vec3 restScale_{1.0f};
};
