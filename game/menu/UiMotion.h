#pragma once
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenHandle.h"

// The moves the page animators share: placing parts by anchored position, sliding them by a
// local x offset, scaling them, and the two staggered entries (top bar, scaling buttons).
// Every helper skips a part that is missing or gone.
class UiMotion {
 public:
  using Parts = std::vector<engine::Ref<engine::GameObject>>;

  // Gap between two staggered items, and their motion.
  static constexpr float kStagger = 0.15f;
  static constexpr float kSlideSeconds = 0.35f;
  // Top-bar items start this far right (anchored x) and slide this far left.
  static constexpr float kTopBarStartX = 400.0f;
  static constexpr float kTopBarSlide = -506.0f;

  // Anchored position, one axis (the other kept); objects without a RectTransform use their
  // local position.
  static void SetAnchoredX(engine::GameObject* part, float x);
  static void SetAnchoredY(engine::GameObject* part, float y);
  static void SetAnchored(engine::GameObject* part, glm::vec2 p);
  static void SetScale(engine::GameObject* part, float s);
  // Stops every tween on the part, so a new entry never fights a half-finished one.
  static void StopTweens(engine::GameObject* part);

  // Local x (y) to current + delta (to the value); tweens take their start when created.
  static engine::TweenHandle SlideLocalX(engine::GameObject* part, float delta, float seconds, engine::Ease ease);
  static engine::TweenHandle MoveLocalY(engine::GameObject* part, float y, float seconds, engine::Ease ease);
  static engine::TweenHandle ScaleTo(engine::GameObject* part, float s, float seconds, engine::Ease ease);

  // The reset shared by the entries: every top-bar item at anchored x 400, every scaling button
  // at scale 0, tweens stopped.
  static void ResetTopBarAndButtons(const Parts& topBar, const Parts& scaling);
  // One by one: slide each top-bar item 506 left (0.35 s, ease-out cubic), 0.15 s apart.
  // The lists are the awaiting component's own fields, passed by address: GCC 12 destroys
  // non-trivial arguments of a sequence awaited inside a co_await expression twice.
  static engine::Co SlideInTopBar(const Parts* topBar);
  // One by one: scale each button to 1 (0.35 s, ease-out back), 0.15 s apart.
  static engine::Co ScaleInButtons(const Parts* scaling);
};
