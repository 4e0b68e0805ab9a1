/*
 * Keeps an on/off value and mirrors it in the active state of a mark object. Clicks go through
 * SetIsOn, which stores the value and updates the mark before it calls the listeners; the report
 * by name follows them.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Toggle::Load(FieldReader& r) {
  Selectable::Load(r);
  isOn_ = r.Bool("isOn", isOn_);
  reportName = r.Bool("reportName", reportName);
  mark_ = r.Object("graphic");
}

void Toggle::Start() { ShowMark(); }

void Toggle::SetGraphic(GameObject* mark) {
  mark_ = mark;
  ShowMark();
}

void Toggle::ShowMark() {
  if (GameObject* m = mark_.get()) m->SetActive(isOn_);
}

void Toggle::SetIsOn(bool value, bool notify) {
  if (value == isOn_) return;
  isOn_ = value;
  ShowMark();
  if (!notify) return;
  // Iterates over a copy, so a listener may add or remove listeners.
  auto listeners = onValueChanged;
  for (auto& fn : listeners)
    if (fn) fn(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  Ref<GameObject> self(gameObject());
  SetIsOn(!isOn_);
  if (!reportName || !self) return;
  if (GameObject* o = EventSystem::FindHandler<ButtonClickHandler>(gameObject()))
    for (const auto& c : o->components())
      if (auto* h = dynamic_cast<ButtonClickHandler*>(c.get())) {
        h->OnButtonClick(gameObject()->name);
        // Only the first handler on the object is told.
        break;
      }
}

}  // namespace engine
