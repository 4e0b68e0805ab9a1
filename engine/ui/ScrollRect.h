#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;

// A scroll area: dragging inside the viewport (or the mouse wheel over it) moves the content,
// which is kept from leaving the viewport empty; a flick glides on and slows down. Buttons in the
// content still click when the pointer did not travel far enough to start a drag.
class ScrollRect : public Component, public DragHandler {
 public:
  void Load(FieldReader& r) override;
  void Awake() override;
  void LateUpdate() override;
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;

  bool horizontal = true;  // content moves along x
  bool vertical = true;  // content moves along y
  bool inertia = true;  // keeps gliding after a flick
  float decelerationRate = 0.135f;  // velocity kept after one second
  float scrollSensitivity = 40.0f;  // canvas units per wheel step

  // The rectangle that moves (the list).
  RectTransform* content() const { return content_.get(); }
  // Sets what moves and the window it is seen through.
  void SetContent(RectTransform* content) { content_ = content; }
  void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
  // The window the content is seen through (this object by default).
  RectTransform* viewport() const { return viewport_.get(); }
  // 0..1 along each axis (x from the left, y from the bottom); 1 on y shows the top.
  glm::vec2 normalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 p);
  glm::vec2 velocity() const { return velocity_; }

 private:
  // How far the content may move from its current place on each axis, as [min, max] shifts.
  void Limits(glm::vec2& lo, glm::vec2& hi) const;
  void MoveContent(glm::vec2 delta);
  glm::vec2 PointerLocal(glm::vec2 pixel) const;

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  glm::vec2 dragStartPointer_{0.0f};
  glm::vec2 dragStartContent_{0.0f};
  glm::vec2 velocity_{0.0f};
  glm::vec2 lastDragContent_{0.0f};
  bool dragging_ = false;
};

}  // namespace engine
