#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/DriveControl.h"

#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

// An on-screen driving control (accelerate, brake, left, right): held while a pointer presses
// it, feeding the same driving input as the keyboard and gamepads. Let go when released,
// disabled or hidden, so a control never sticks. While it can be pressed the menu keys drive
// (the arrows steer and accelerate) instead of moving the UI focus.
class DriveButton : public Component, public PointerDownHandler, public PointerUpHandler, public NavigationHandler {
 public:
  void Load(FieldReader& r) override;
  void Awake() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  bool OnNavigate(const NavigationEvent&) override { return true; }

  DriveControl control = DriveControl::Accelerate;  // what holding it does
  glm::vec4 heldTint{0.7f, 0.85f, 1.0f, 1.0f};  // tint of its graphic while held
  // Whether a pointer holds it down.
  bool held() const { return held_; }

 private:
  void SetHeld(bool value);
  Ref<Graphic> graphic_;
  bool held_ = false;
};

}  // namespace engine
