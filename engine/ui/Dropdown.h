#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine {

class Text;

// A choice among strings: the caption shows the chosen option; a click opens a list of options
// (objects named "Option:TEXT", so scenarios can click them) over the canvas, and a click on one
// chooses it. A click anywhere else closes the list. The list opens below the control, or above
// it when only that fits, and stays on screen.
class Dropdown : public Selectable, public PointerClickHandler {
 public:
  void Load(FieldReader& r) override;
  void Start() override;
  void OnDisable() override;
  void OnPointerClick(const PointerEventData& e) override;

  std::vector<std::string> options;  // the choices' texts, in order
  float itemHeight = 56.0f;  // canvas units per row of the open list
  int fontSize = 28;  // of the list's rows
  std::vector<std::function<void(int)>> onValueChanged;  // called with the new index after a change

  // Index of the chosen option.
  int value() const { return value_; }
  // The text that shows the chosen option.
  void SetCaption(Text* caption);
  // Chooses an option (clamped); listeners hear of a change unless notify is false.
  void SetValue(int index, bool notify = true);
  // Whether the list is showing.
  bool isOpen() const { return static_cast<bool>(list_); }
  // Opens the list.
  void Show();
  // Closes the list without changing the value.
  void Hide();

 private:
  void RefreshCaption();
  int value_ = 0;
  Ref<Text> caption_;
  Ref<GameObject> list_;
  Ref<GameObject> blocker_;
};

}  // namespace engine
