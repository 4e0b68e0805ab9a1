#pragma once
#include <string>

#include "engine/core/Component.h"

#include "engine/core/Object.h"

namespace engine {
class GameObject;
class RectTransform;
}

// The in-game toast panel's motion: up into view, a pause, back down out of view. Lives on the
// panel, whose parent (the toast canvas) survives scene loads; a second copy removes itself.
class ToastPopupScript : public engine::Component {
 public:
  static inline engine::Ref<ToastPopupScript> Instance;

  // The panel's rectangle on the canvas (found on the same object at start).
  engine::Ref<engine::RectTransform> rectTransform;

  static constexpr float kShownY = 250.0f;
  static constexpr float kHiddenY = -250.0f;

  // Plays the toast motion (when the plugin manager has a toast panel).
  void ShowToast();
  // Deactivates the panel's own object.
  void hidetoast();
  // Writes `text` into the first text element of `panel` or its children.
  static void WriteText(engine::GameObject* panel, const std::string& text);

  // The panel's anchored vertical position on the canvas.
  float anchoredY() const;
  void SetAnchoredY(float y);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Move(float to, float delay, int ease);
  float anchoredY_ = kHiddenY;  // used while the panel has no rectangle
};
