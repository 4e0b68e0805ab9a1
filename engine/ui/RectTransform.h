#pragma once
#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class GameObject;

// Where a UI element sits inside its parent: anchors (fractions of the parent's rectangle), a
// pivot (fraction of its own), an anchored position (pivot relative to the anchor point) and a
// size delta (size beyond the anchors' span). Units are those of the 1280x720 reference canvas.
//
// The object's Transform stays the truth for position, scale and rotation, so moving
// localPosition (as tweens of "local x" do) and setting the anchored position are two views of
// the same value; layout only re-derives localPosition when the parent's rectangle changes.
class RectTransform : public Component {
 public:
  void Load(FieldReader& r) override;

  glm::vec2 anchorMin{0.5f};  // lower-left anchor, 0..1 of the parent
  glm::vec2 anchorMax{0.5f};  // upper-right anchor, 0..1 of the parent
  glm::vec2 pivot{0.5f};  // the point of the rectangle its position refers to, 0..1
  glm::vec2 sizeDelta{100.0f, 100.0f};  // size beyond the anchors' span (the size when they meet)

  // The pivot's offset from the anchors' reference point.
  glm::vec2 anchoredPosition() const;
  // Moves the pivot relative to the anchors (what position tweens drive).
  void SetAnchoredPosition(glm::vec2 p);
  // Anchors, pivot and size together ("stretch" fills the parent).
  void Stretch();
  // Sets the size and the anchored position in one call (code-built overlays place parts so).
  void Place(glm::vec2 at, glm::vec2 size);

  // The object's rect transform, added when it has none yet.
  static RectTransform* Of(GameObject* o);

  // Layout results, valid after the canvas was laid out this frame.
  // Own rectangle in own space (origin at the pivot); the rectangle and the canvas only change
  // when a layout moves anchor points, so they never wait for a layout left behind.
  const UiRect& rect() const { return rect_; }
  // Own space to window pixels (bottom-left origin); this and the screen queries below first
  // catch up with a layout left behind (UiLayout::CatchUp).
  const UiMatrix& toScreen() const;
  Canvas* canvas() const { return canvas_; }
  // Screen-pixel corners: lower left, upper left, upper right, lower right.
  void ScreenCorners(glm::vec2 out[4]) const;
  // Whether a window pixel (bottom-left origin) falls inside the rectangle.
  bool ContainsScreenPoint(glm::vec2 pixel) const;
  glm::vec2 ScreenToLocal(glm::vec2 pixel) const;

  // Layout use: places this element in its parent's rectangle; returns its own space to window
  // pixels.
  const UiMatrix& Layout(const UiRect& parentRect, const UiMatrix& parentToScreen, Canvas* canvas);

 private:
  glm::vec2 offset_{0.0f};  // anchor point minus parent pivot, from the last layout
  UiRect rect_;
  UiMatrix toScreen_{1.0f};
  Canvas* canvas_ = nullptr;
};

}  // namespace engine
