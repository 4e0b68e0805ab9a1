#include "game/menu/ButtonClickAnimation.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tweens.h"
#include "engine/ui/CanvasGroup.h"

void ButtonClickAnimation::Load(engine::FieldReader& r) { _BtnCanvasGroup = r.Get<engine::CanvasGroup>("_BtnCanvasGroup"); }

void ButtonClickAnimation::OnPointerDown(const engine::PointerEventData&) {
  if (isActiveAndEnabled()) Bounce();
}

void ButtonClickAnimation::Bounce() {
  engine::GameObject* button = gameObject();
  // A press during the button's entry slide puts it where the slide ends: stopping it there
  // would leave the button off its place for good.
  engine::Tweens::Finish(button);
  engine::Tweens::Cancel(button);
  button->transform().localScale = glm::vec3(1.0f);
  engine::Tweens::Scale(button, glm::vec3(kPressedScale), kLegSeconds).SetEase(engine::Ease::Linear);
  // The way back starts from the pressed scale when its delay ends, not from where the button
  // stands now.
  engine::Ref<engine::GameObject> ref(button);
  engine::Engine::Get()
      .tweens()
      .Vec3(button, button->Token(), glm::vec3(kPressedScale), glm::vec3(1.0f), kLegSeconds,
            [ref](glm::vec3 s) {
              if (ref) ref->transform().localScale = s;
            })
      .SetDelay(kReturnDelay)
      .SetEase(engine::Ease::EaseOutBack);
}
