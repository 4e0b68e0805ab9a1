#include "engine/tween/Tween.h"

#include <cmath>
#include <utility>

namespace engine {

Tween::Tween(std::uint64_t id, const void* target, std::weak_ptr<void> alive, float duration,
             Ease ease, Apply apply)
    : id_(id),
      target_(target),
      alive_(std::move(alive)),
      duration_(duration),
      ease_(ease),
      apply_(std::move(apply)) {}

void Tween::Step(float scaled, float unscaled) {
  if (dead_ || TargetGone()) return;
  elapsed_ += ignoreTimeScale_ ? unscaled : scaled;
  if (elapsed_ < delay_) return;

  const Sample sample = SampleAt(elapsed_ - delay_);
  const float reported = apply_ ? apply_(sample.eased) : sample.eased;
  // The setter may have cancelled this tween or destroyed its target.
  if (dead_ || TargetGone()) return;
  Report(reported);
  if (sample.finished && !dead_ && !TargetGone()) Complete();
}

// Where the tween stands after `active` seconds past its delay. Legs alternate forward and
// backward; a backward leg plays the curve in reverse so it retraces the forward path.
Tween::Sample Tween::SampleAt(double active) const {
  if (!(duration_ > 0.0f)) return {1.0f, true};  // a leg of no length cannot alternate
  const double legs = active / duration_;
  if (cycles_ == 0) {
    if (legs >= 1.0) return {1.0f, true};
    return {Evaluate(ease_, static_cast<float>(legs)), false};
  }
  if (cycles_ > 0 && legs >= 2.0 * cycles_) return {0.0f, true};
  const double leg = std::floor(legs);
  const auto local = static_cast<float>(legs - leg);
  const bool forward = std::fmod(leg, 2.0) == 0.0;
  return {Evaluate(ease_, forward ? local : 1.0f - local), false};
}

void Tween::Finish() {
  if (dead_ || TargetGone()) return;
  if (cycles_ < 0 && duration_ > 0.0f) {
    Kill();
    return;
  }
  const float eased = cycles_ > 0 && duration_ > 0.0f ? 0.0f : 1.0f;
  const float reported = apply_ ? apply_(eased) : eased;
  if (dead_ || TargetGone()) return;
  Report(reported);
  if (!dead_ && !TargetGone()) Complete();
}

bool Tween::TargetGone() {
  if (alive_.expired()) dead_ = true;
  return dead_;
}

void Tween::Report(float value) {
  if (!onUpdate_) return;
  // Run from a local so the callback may replace itself through its handle without destroying
  // the closure that is executing; put it back unless it was replaced.
  auto fn = std::move(onUpdate_);
  onUpdate_ = nullptr;
  fn(value);
  if (!onUpdate_) onUpdate_ = std::move(fn);
}

void Tween::Complete() {
  dead_ = true;
  auto fn = std::move(onComplete_);
  onComplete_ = nullptr;
  if (fn) fn();
}

}  // namespace engine
