#pragma once

namespace engine {

// Shape of a tween's progress over its duration (the usual easing curves).
enum class Ease : int {
  Linear = 0,
  EaseInOutQuad = 1,
  EaseOutSine = 2,
  EaseOutCubic = 3,
  EaseOutBack = 4,
  EaseInBack = 5,
  EaseOutExpo = 6,
};

// Eased progress for linear progress t. t is clamped to [0, 1] and the endpoints are exact
// (0 -> 0, 1 -> 1), so a tween lands precisely on its end values; Back curves leave [0, 1] in
// between.
float Evaluate(Ease ease, float t);

// Member name of an ease for log lines ("EaseOutExpo"); "?" for a value outside the enumeration.
const char* EaseName(Ease ease);

}  // namespace engine
