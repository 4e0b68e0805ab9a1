/*
 * Places, slides and scales UI parts, and builds the two staggered page entries from those
 * helpers. ResetTopBarAndButtons puts the parts at their start values; SlideInTopBar and
 * ScaleInButtons then move them on, one per wait. The slide adds an offset to the current
 * position, so the reset has to run before it.
 */
#include "game/menu/UiMotion.h"

#include "engine/core/Tweens.h"
#include "engine/ui/RectTransform.h"

using engine::GameObject;
using engine::TweenHandle;

namespace {

glm::vec2 Anchored(GameObject* part) {
  if (auto* rt = part->GetComponent<engine::RectTransform>()) return rt->anchoredPosition();
  return glm::vec2(part->transform().localPosition);
}

}  // namespace

void UiMotion::SetAnchored(GameObject* part, glm::vec2 p) {
  if (!part) return;
  // On a RectTransform the position goes through the anchored setter; writing localPosition is for
  // plain transforms, whose z stays as it was.
  if (auto* rt = part->GetComponent<engine::RectTransform>()) {
    rt->SetAnchoredPosition(p);
    return;
  }
  part->transform().localPosition.x = p.x;
  part->transform().localPosition.y = p.y;
}

void UiMotion::SetAnchoredX(GameObject* part, float x) {
  if (part) SetAnchored(part, {x, Anchored(part).y});
}

void UiMotion::SetAnchoredY(GameObject* part, float y) {
  if (part) SetAnchored(part, {Anchored(part).x, y});
}

void UiMotion::SetScale(GameObject* part, float s) {
  if (part) part->transform().localScale = glm::vec3(s);
}

void UiMotion::StopTweens(GameObject* part) {
  if (part) engine::Tweens::Cancel(part);
}

TweenHandle UiMotion::SlideLocalX(GameObject* part, float delta, float seconds, engine::Ease ease) {
  if (!part) return {};
  // The target counts from where the part is now, so a second call during a slide would end
  // somewhere else.
  glm::vec3 to = part->transform().localPosition;
  to.x += delta;
  return engine::Tweens::MoveLocal(part, to, seconds).SetEase(ease);
}

TweenHandle UiMotion::MoveLocalY(GameObject* part, float y, float seconds, engine::Ease ease) {
  if (!part) return {};
  glm::vec3 to = part->transform().localPosition;
  to.y = y;
  return engine::Tweens::MoveLocal(part, to, seconds).SetEase(ease);
}

TweenHandle UiMotion::ScaleTo(GameObject* part, float s, float seconds, engine::Ease ease) {
  if (!part) return {};
  return engine::Tweens::Scale(part, glm::vec3(s), seconds).SetEase(ease);
}

void UiMotion::ResetTopBarAndButtons(const Parts& topBar, const Parts& scaling) {
  for (const auto& item : scaling) {
    // Tweens stop before the value is set; one still running would write over it.
    StopTweens(item.get());
    SetScale(item.get(), 0.0f);
  }
  for (const auto& item : topBar) {
    StopTweens(item.get());
    SetAnchoredX(item.get(), kTopBarStartX);
  }
}

// A part that died meanwhile is skipped, but its gap is kept so the timing stays the same.
engine::Co UiMotion::SlideInTopBar(const Parts* topBar) {
  for (size_t i = 0; i < topBar->size(); ++i) {
    SlideLocalX((*topBar)[i].get(), kTopBarSlide, kSlideSeconds, engine::Ease::EaseOutCubic);
    // Waits for the gap, not for the slide: items start at 0, 0.15 and 0.30 s, so three overlap
    // until the first ends at 0.35 s. The routine itself ends 0.15 s after the last start, while
    // that item is still moving.
    co_await engine::WaitForSeconds(kStagger);
  }
}

engine::Co UiMotion::ScaleInButtons(const Parts* scaling) {
  for (size_t i = 0; i < scaling->size(); ++i) {
    ScaleTo((*scaling)[i].get(), 1.0f, kSlideSeconds, engine::Ease::EaseOutBack);
    co_await engine::WaitForSeconds(kStagger);
  }
}
