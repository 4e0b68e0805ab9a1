#include "engine/ui/RectTransform.h"

#include <cmath>
#include <map>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiLayout.h"

namespace engine {
namespace {

struct Preset {
  glm::vec2 min, max, pivot;
};

// Anchor presets by name, so page layouts read like what they mean.
const std::map<std::string, Preset>& Presets() {
  static const std::map<std::string, Preset> p = {
      {"center", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}}},
      {"top-left", {{0, 1}, {0, 1}, {0, 1}}},
      {"top", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}}},
      {"top-right", {{1, 1}, {1, 1}, {1, 1}}},
      {"left", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}}},
      {"right", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}}},
      {"bottom-left", {{0, 0}, {0, 0}, {0, 0}}},
      {"bottom", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}}},
      {"bottom-right", {{1, 0}, {1, 0}, {1, 0}}},
      {"stretch", {{0, 0}, {1, 1}, {0.5f, 0.5f}}},
      {"stretch-top", {{0, 1}, {1, 1}, {0.5f, 1}}},
      {"stretch-bottom", {{0, 0}, {1, 0}, {0.5f, 0}}},
      {"stretch-left", {{0, 0}, {0, 1}, {0, 0.5f}}},
      {"stretch-right", {{1, 0}, {1, 1}, {1, 0.5f}}},
  };
  return p;
}

// Cosine and sine of the rotation about the view axis only; UI elements never tilt out of the
// screen plane. Most elements are not turned at all, and there atan2 gives a zero angle whose
// cosine and sine are known without the three calls.
glm::vec2 ZCosSin(const glm::quat& q) {
  float y = 2.0f * (q.w * q.z + q.x * q.y), x = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
  if (y == 0.0f && x > 0.0f) return {1.0f, y};
  float angle = std::atan2(y, x);
  return {std::cos(angle), std::sin(angle)};
}

}  // namespace

void RectTransform::Load(FieldReader& r) {
  if (r.Has("anchor")) {
    std::string name = r.String("anchor", "center");
    auto it = Presets().find(name);
    if (it == Presets().end()) r.Fail("anchor", "unknown anchor preset '" + name + "'");
    anchorMin = it->second.min;
    anchorMax = it->second.max;
    pivot = it->second.pivot;
    if (name == "stretch") sizeDelta = {0, 0};
  }
  anchorMin = r.Vec2("anchorMin", anchorMin);
  anchorMax = r.Vec2("anchorMax", anchorMax);
  pivot = r.Vec2("pivot", pivot);
  sizeDelta = r.Vec2("size", sizeDelta);
  sizeDelta = r.Vec2("sizeDelta", sizeDelta);
  // Without an anchored position the object's own position field serves as one.
  if (r.Has("anchoredPosition")) {
    glm::vec2 a = r.Vec2("anchoredPosition", {0, 0});
    transform().localPosition.x = a.x;
    transform().localPosition.y = a.y;
  }
}

glm::vec2 RectTransform::anchoredPosition() const {
  return glm::vec2(transform().localPosition) - offset_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
  transform().localPosition.x = p.x + offset_.x;
  transform().localPosition.y = p.y + offset_.y;
}

void RectTransform::Place(glm::vec2 at, glm::vec2 size) {
  sizeDelta = size;
  SetAnchoredPosition(at);
}

RectTransform* RectTransform::Of(GameObject* o) {
  auto* r = o->GetComponent<RectTransform>();
  return r ? r : o->AddComponent<RectTransform>();
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  sizeDelta = {0, 0};
}

const UiMatrix& RectTransform::Layout(const UiRect& parent, const UiMatrix& parentToScreen, Canvas* canvas) {
  canvas_ = canvas;
  glm::vec2 lo = parent.min + parent.size * anchorMin;
  glm::vec2 hi = parent.min + parent.size * anchorMax;
  glm::vec2 anchorPoint = lo + (hi - lo) * pivot;
  // Keep the anchored position while the anchor point moves with the parent. An anchor point that
  // stayed leaves the local position as it is: taking the offset off and adding it back would
  // only round it, and a layout skipped would then differ from one repeated.
  if (anchorPoint != offset_) {
    glm::vec2 anchored = anchoredPosition();
    offset_ = anchorPoint;
    SetAnchoredPosition(anchored);
  }
  glm::vec2 size = (hi - lo) + sizeDelta;
  rect_ = {-size * pivot, size};

  const Transform& t = transform();
  const glm::vec2 cs = ZCosSin(t.localRotation);
  const float c = cs.x, s = cs.y;
  UiMatrix local(1.0f);
  local[0] = glm::vec3(c * t.localScale.x, s * t.localScale.x, 0.0f);
  local[1] = glm::vec3(-s * t.localScale.y, c * t.localScale.y, 0.0f);
  local[2] = glm::vec3(t.localPosition.x, t.localPosition.y, 1.0f);
  toScreen_ = parentToScreen * local;
  return toScreen_;
}

const UiMatrix& RectTransform::toScreen() const {
  UiLayout::CatchUp();
  return toScreen_;
}

void RectTransform::ScreenCorners(glm::vec2 out[4]) const {
  UiLayout::CatchUp();
  glm::vec2 lo = rect_.min, hi = rect_.max();
  out[0] = Apply(toScreen_, lo);
  out[1] = Apply(toScreen_, {lo.x, hi.y});
  out[2] = Apply(toScreen_, hi);
  out[3] = Apply(toScreen_, {hi.x, lo.y});
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 pixel) const {
  UiLayout::CatchUp();
  float det = glm::determinant(toScreen_);
  if (std::fabs(det) < 1e-9f) return glm::vec2(1e9f);  // scaled to nothing: hits nothing
  return Apply(glm::inverse(toScreen_), pixel);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 pixel) const { return rect_.Contains(ScreenToLocal(pixel)); }

}  // namespace engine
