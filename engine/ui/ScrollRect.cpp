/*
 * Turns drags, wheel steps and leftover speed into shifts of the content. They all go through
 * MoveContent, which asks Limits how far the content may go and cuts the shift to that.
 * OnBeginDrag records the starting point, OnDrag follows the pointer and measures speed, and
 * LateUpdate glides on with that speed after release. Time is unscaled, so scrolling ignores the
 * game's time scale.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace engine {

void ScrollRect::Load(FieldReader& r) {
  if (r.Has("content")) content_ = r.Get<RectTransform>("content");
  if (r.Has("viewport")) viewport_ = r.Get<RectTransform>("viewport");
  horizontal = r.Bool("horizontal", horizontal);
  vertical = r.Bool("vertical", vertical);
  inertia = r.Bool("inertia", inertia);
  decelerationRate = r.Float("decelerationRate", decelerationRate);
  scrollSensitivity = r.Float("scrollSensitivity", scrollSensitivity);
}

void ScrollRect::Awake() {
  if (!viewport_) viewport_ = gameObject()->GetComponent<RectTransform>();
}

void ScrollRect::Limits(glm::vec2& lo, glm::vec2& hi) const {
  // Without content or viewport both limits stay zero and nothing can move.
  lo = hi = glm::vec2(0.0f);
  RectTransform* c = content_.get();
  RectTransform* v = viewport_.get();
  if (!c || !v) return;
  // Content rectangle in the viewport's space (content is laid out below the viewport).
  glm::vec2 corners[4];
  c->ScreenCorners(corners);
  glm::vec2 a = v->ScreenToLocal(corners[0]), b = v->ScreenToLocal(corners[2]);
  glm::vec2 cmin = glm::min(a, b), cmax = glm::max(a, b);
  glm::vec2 vmin = v->rect().min, vmax = v->rect().max();
  for (int axis = 0; axis < 2; ++axis) {
    float csize = cmax[axis] - cmin[axis], vsize = vmax[axis] - vmin[axis];
    if (csize <= vsize) {
      // Smaller than the viewport: it stays where its edge meets the viewport's start.
      float target = axis == 1 ? vmax[axis] - cmax[axis] : vmin[axis] - cmin[axis];
      lo[axis] = hi[axis] = target;
    } else {
      // For a viewport from 0 to 100 on y and content from -200 to 100, lo is 0 and hi is 200: the
      // top is showing and the content may rise by 200.
      lo[axis] = vmax[axis] - cmax[axis];
      hi[axis] = vmin[axis] - cmin[axis];
    }
  }
}

void ScrollRect::MoveContent(glm::vec2 delta) {
  RectTransform* c = content_.get();
  if (!c) return;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  // Limits measures laid-out rectangles, so the layout has to be current first.
  UiLayout::Update();
  glm::vec2 lo, hi;
  Limits(lo, hi);
  // Even a zero shift is brought into range, so content that has come to lie outside its limits is
  // pulled back by the next move.
  glm::vec2 clamped = glm::clamp(delta, glm::min(lo, hi), glm::max(lo, hi));
  // Running into an end stops the glide on that axis.
  if (horizontal && clamped.x != delta.x) velocity_.x = 0;
  if (vertical && clamped.y != delta.y) velocity_.y = 0;
  c->SetAnchoredPosition(c->anchoredPosition() + clamped);
}

glm::vec2 ScrollRect::PointerLocal(glm::vec2 pixel) const {
  return viewport_ ? viewport_->ScreenToLocal(pixel) : pixel;
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
  if (!content_) return;
  dragging_ = true;
  velocity_ = glm::vec2(0.0f);
  // From where the press began, so the content keeps under the finger across the drag threshold.
  dragStartPointer_ = PointerLocal(e.pressPosition);
  dragStartContent_ = content_->anchoredPosition();
  lastDragContent_ = dragStartContent_;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  if (!dragging_ || !content_) return;
  // Measured from the start of the drag rather than summed per event, so a pointer that overshoots
  // the end and returns finds the content under it again.
  glm::vec2 want = dragStartContent_ + (PointerLocal(e.position) - dragStartPointer_);
  MoveContent(want - content_->anchoredPosition());
  float dt = std::max(Time::unscaledDeltaTime(), 1e-3f);
  glm::vec2 now = content_->anchoredPosition();
  // Averages the new speed with the old to smooth out jitter. From rest, 10 units in 0.02 s is 500
  // per second and gives 250, then 375 if the pace holds.
  velocity_ = glm::mix(velocity_, (now - lastDragContent_) / dt, 0.5f);
  lastDragContent_ = now;
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
  dragging_ = false;
  if (!inertia) velocity_ = glm::vec2(0.0f);
}

void ScrollRect::LateUpdate() {
  if (!content_) return;
  float dt = Time::unscaledDeltaTime();
  glm::vec2 wheel = Input::scrollDelta();
  if (wheel != glm::vec2(0.0f) && viewport_) {
    glm::vec2 p = Input::pointerPixels();
    UiLayout::Update();
    // Pointer pixels count from the top, the layout's from the bottom.
    if (viewport_->ContainsScreenPoint({p.x, float(Screen::height()) - p.y}))
      MoveContent(-wheel * scrollSensitivity);  // wheel up shows what is above
  }
  if (!dragging_ && inertia && glm::length(velocity_) > 1.0f && dt > 0.0f) {
    MoveContent(velocity_ * dt);
    // Raising to dt makes the slowdown independent of frame rate: at 0.135, a speed of 1000 falls
    // to 135 after one second.
    velocity_ *= std::pow(decelerationRate, dt);
  }
}

glm::vec2 ScrollRect::normalizedPosition() const {
  UiLayout::Update();
  glm::vec2 lo, hi;
  Limits(lo, hi);
  glm::vec2 out(0.0f);
  for (int a = 0; a < 2; ++a) {
    float range = hi[a] - lo[a];
    // Moving by `lo` shows the right or top end, by `hi` the left or bottom one.
    float t = range > 1e-4f ? (0.0f - lo[a]) / range : 0.0f;
    // With lo -50 and hi 150, t is 0.25 and the result 0.75. Content that fits has no range and
    // reports 1.
    out[a] = 1.0f - t;
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
  UiLayout::Update();
  glm::vec2 lo, hi;
  Limits(lo, hi);
  glm::vec2 delta(0.0f);
  for (int a = 0; a < 2; ++a) {
    // The inverse of normalizedPosition: 1 moves by lo, 0 by hi.
    delta[a] = lo[a] + (hi[a] - lo[a]) * (1.0f - std::clamp(p[a], 0.0f, 1.0f));
  }
  MoveContent(delta);
}

}  // namespace engine
