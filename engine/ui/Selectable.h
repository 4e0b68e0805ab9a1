#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

// Base of controls the player presses: an interactable flag (combined with the canvas groups
// above) and a tint of its target graphic while pressed or disabled.
class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  void Load(FieldReader& r) override;
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;

  bool interactable = true;  // takes presses; false also shows disabledTint
  glm::vec4 pressedTint{0.78f, 0.78f, 0.78f, 1.0f};  // tint of the graphic while pressed
  glm::vec4 disabledTint{0.6f, 0.6f, 0.6f, 0.6f};  // tint while it does not take presses

  // Its own flag and every canvas group above it allow presses.
  bool IsInteractable() const;
  bool pressed() const { return pressed_; }
  Graphic* targetGraphic() const { return target_.get(); }
  void SetTargetGraphic(Graphic* g);

 protected:
  void ApplyTint();

 private:
  Ref<Graphic> target_;
  bool pressed_ = false;
};

}  // namespace engine
