/*
 * Computes eased progress from a table of curve functions. Evaluate handles the ends of the range
 * itself, then looks up the curve by the enum's value and calls it for t strictly between 0 and 1.
 */
#include "engine/tween/Easing.h"

#include <cmath>
#include <iterator>
#include <numbers>

namespace engine {
namespace {

constexpr float kBackC1 = 1.70158f;
constexpr float kBackC3 = kBackC1 + 1.0f;

float Linear(float t) { return t; }

float InOutQuad(float t) {
  if (t < 0.5f) return 2.0f * t * t;
  const float u = -2.0f * t + 2.0f;
  return 1.0f - u * u / 2.0f;
}

float OutSine(float t) { return std::sin(t * std::numbers::pi_v<float> / 2.0f); }

float OutCubic(float t) {
  const float u = 1.0f - t;
  return 1.0f - u * u * u;
}

float OutBack(float t) {
  const float u = t - 1.0f;
  return 1.0f + kBackC3 * u * u * u + kBackC1 * u * u;
}

float InBack(float t) { return kBackC3 * t * t * t - kBackC1 * t * t; }

// exp2(-10) is about 0.001, so without the test t = 1 would give 0.999.
float OutExpo(float t) { return t == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t); }

struct Curve {
  const char* name;
  float (*fn)(float);
};

// Indexed by the enumeration's integer value.
constexpr Curve kCurves[] = {
    {"Linear", Linear},         {"EaseInOutQuad", InOutQuad}, {"EaseOutSine", OutSine},
    {"EaseOutCubic", OutCubic}, {"EaseOutBack", OutBack},     {"EaseInBack", InBack},
    {"EaseOutExpo", OutExpo},
};

const Curve* Find(Ease ease) {
  const auto index = static_cast<int>(ease);
  if (index < 0 || index >= static_cast<int>(std::size(kCurves))) return nullptr;
  return &kCurves[index];
}

}  // namespace

// The negated test also sends NaN to 0. An ease outside the table falls back to linear progress.
float Evaluate(Ease ease, float t) {
  // Pinning the endpoints matters: in float the Back formulas miss 0 or 1 by an ulp or so.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  const Curve* curve = Find(ease);
  return curve ? curve->fn(t) : t;
}

const char* EaseName(Ease ease) {
  const Curve* curve = Find(ease);
  return curve ? curve->name : "?";
}

}  // namespace engine
