#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/KeyBindings.h"
#include "engine/ui/EventHandlers.h"

struct CallMethod;

namespace engine {
class Text;
}

// The options page over the settings page: the three volumes (the mixer follows each step at
// once), full screen or a window, the camera's first view, the keyboard layout (a key button
// waits for the next key pressed; a key another action holds is swapped), "Reset to defaults",
// and the gamepad layout. Every change is stored at once (Options). The mouse presses its
// buttons; the arrow keys, Enter and Space, and the gamepad's D-pad and A move a focus frame
// over its rows and act on them. The back key, like its close button, closes it (or, while a
// key button waits, stops waiting).
class OptionsPage : public engine::Component, public engine::ButtonClickHandler, public engine::NavigationHandler {
 public:
  engine::Ref<engine::GameObject> obj_Focus;
  engine::Ref<engine::Text> txt_Hint;

  void Load(engine::FieldReader& r) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnButtonClick(const std::string& buttonName) override;
  // Its own focus frame takes the menu keys while it is open.
  bool OnNavigate(const engine::NavigationEvent&) override { return true; }

  void Show();
  void Close();
  // The texts of every row from the stored options.
  void Refresh();
  // The focused row and slot, and the key slot waiting for a key (row -1 when none).
  int focusRow() const { return row_; }
  bool waitingForKey() const { return waitRow_ >= 0; }

  static inline const std::string kOpenButton = "Options";
  static inline const std::string kCloseButton = "OptionsClose";
  static constexpr float kVolumeStep = 0.1f;

 private:
  enum class RowKind { Volume, Display, Camera, Keys, Reset, Close };
  struct Row {
    RowKind kind;
    int index;  // volume 0..2 or the key action
  };
  static std::vector<Row> Rows();
  engine::GameObject* Child(const std::string& name) const;
  void SetCaption(const std::string& button, const std::string& text);
  void StepVolume(int which, float delta);
  void Activate(int row, int slot);
  void Navigate();
  void TakeKey();
  void MoveFocus();
  void Hint(const std::string& english);

  int row_ = 0;
  int slot_ = 0;
  int waitRow_ = -1;
  int waitSlot_ = 0;
  std::shared_ptr<CallMethod> callMethod_;
};
