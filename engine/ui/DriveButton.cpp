/*
 * Turns pointer presses into a held driving input. Pointer down, pointer up and being disabled
 * while held all go through SetHeld, which keeps the flag, the input and the tint in step.
 */
#include "engine/ui/DriveButton.h"

#include <map>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"

namespace engine {

void DriveButton::Load(FieldReader& r) {
  static const std::map<std::string, DriveControl> names = {
      {"accelerate", DriveControl::Accelerate}, {"brake", DriveControl::Brake}, {"left", DriveControl::Left}, {"right", DriveControl::Right}};
  std::string c = r.String("control", "accelerate");
  auto it = names.find(c);
  if (it == names.end()) r.Fail("control", "expected accelerate, brake, left or right");
  control = it->second;
  heldTint = r.Color("heldTint", heldTint);
}

void DriveButton::Awake() { graphic_ = gameObject()->GetComponent<Graphic>(); }

void DriveButton::SetHeld(bool value) {
  held_ = value;
  Input::SetOnScreenControl(control, value);
  // Letting go sets plain white, not whatever tint the graphic had before the press.
  if (Graphic* g = graphic_.get()) g->tint = value ? heldTint : glm::vec4(1.0f);
}

void DriveButton::OnDisable() {
  // The check keeps an idle button from sending a release when it is disabled.
  if (held_) SetHeld(false);
}

void DriveButton::OnPointerDown(const PointerEventData&) { SetHeld(true); }
void DriveButton::OnPointerUp(const PointerEventData&) { SetHeld(false); }

}  // namespace engine
