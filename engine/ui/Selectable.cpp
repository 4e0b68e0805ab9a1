/*
 * Tints a graphic according to the pressed flag and whether presses are allowed at this point of
 * the hierarchy. LateUpdate works the tint out again, so a change to the flag or to a canvas group
 * above shows without a notification, while the pointer and disable handlers apply it at once.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::Load(FieldReader& r) {
  interactable = r.Bool("interactable", interactable);
  pressedTint = r.Color("pressedTint", pressedTint);
  disabledTint = r.Color("disabledTint", disabledTint);
  if (r.Has("targetGraphic")) target_ = r.Get<Graphic>("targetGraphic");
}

void Selectable::Awake() {
  if (!target_) target_ = gameObject()->GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* g) { target_ = g; }

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    CanvasGroup* g = t->gameObject()->GetComponent<CanvasGroup>();
    if (g && g->enabled()) {
      if (!g->interactable) return false;
      // This group's own flag has been checked by now; only the groups further up are left out.
      if (g->ignoreParentGroups) break;
    }
  }
  return true;
}

void Selectable::ApplyTint() {
  Graphic* g = target_.get();
  if (!g) return;
  g->tint = !IsInteractable() ? disabledTint : pressed_ ? pressedTint : glm::vec4(1.0f);
}

void Selectable::OnDisable() {
  // A control disabled while held must not come back pressed.
  pressed_ = false;
  ApplyTint();
}

void Selectable::LateUpdate() { ApplyTint(); }

void Selectable::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

}  // namespace engine
