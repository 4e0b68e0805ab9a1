#include "game/menu/ButtonHighLightScript.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tweens.h"

void ButtonHighLightScript::Load(engine::FieldReader& r) {
  changeAmount = r.Float("changeAmount", changeAmount);
  totalTime = r.Float("totalTime", totalTime);
  delayTime = r.Float("delayTime", delayTime);
  isScaling = r.Bool("isScaling", isScaling);
}

void ButtonHighLightScript::OnEnable() { StartCoroutine(StartPulse()); }

// A pending start dies with the disable by itself; a running pulse is stopped here, since the
// tween would otherwise keep swinging the hidden button and a second pulse would join it later.
void ButtonHighLightScript::OnDisable() {
  if (!pulse_.IsActive()) return;
  pulse_.Cancel();
  gameObject()->transform().localScale = restScale_;
}

engine::Co ButtonHighLightScript::StartPulse() {
  co_await engine::NextFrame();
  restScale_ = gameObject()->transform().localScale;
  pulse_ = engine::Tweens::Scale(gameObject(), glm::vec3(kPulseScale), kLegSeconds)
               .SetEase(engine::Ease::Linear)
               .SetLoopPingPong(-1);
}
