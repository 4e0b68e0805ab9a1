#pragma once
#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine {

// An on/off switch: a click flips `isOn`, shows or hides its check mark object and tells the
// listeners (and, with reportName, its controller by name, like a button).
class Toggle : public Selectable, public PointerClickHandler {
 public:
  void Load(FieldReader& r) override;
  void Start() override;
  void OnPointerClick(const PointerEventData& e) override;

  std::vector<std::function<void(bool)>> onValueChanged;  // called with the new value
  bool reportName = false;  // also reports clicks to the scene's controller, like a button

  // The current value.
  bool isOn() const { return isOn_; }
  // Sets the value; listeners run when it changes and `notify` is true.
  void SetIsOn(bool value, bool notify = true);
  // The object shown while on (a check mark).
  void SetGraphic(GameObject* mark);

 private:
  void ShowMark();
  bool isOn_ = true;
  Ref<GameObject> mark_;
};

}  // namespace engine
