#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class CanvasGroup;
}

// The press bounce of a button: on pointer down its scale goes 1 -> 1.1 -> 1. Pressing again
// mid-bounce starts over from 1. Disable the component to suppress the bounce.
class ButtonClickAnimation : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
 public:
  // Authored with the button; the bounce does not read it.
  engine::Ref<engine::CanvasGroup> _BtnCanvasGroup;

  static constexpr float kPressedScale = 1.1f;
  static constexpr float kLegSeconds = 0.05f;
  static constexpr float kReturnDelay = 0.1f;

  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData&) override {}
  // The bounce itself (what a press starts).
  void Bounce();

  void Load(engine::FieldReader& r) override;
};
