#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/Easing.h"

namespace engine {

// One running tween, independent of its value type: the manager wraps "interpolate and call the
// setter" into `apply`. Owned by TweenManager; game code reaches it through a TweenHandle.
class Tween {
 public:
  // Applies eased progress e (0 = from, 1 = to) and returns what the update callback receives.
  using Apply = std::function<float(float eased)>;

  Tween(std::uint64_t id, const void* target, std::weak_ptr<void> alive, float duration, Ease ease,
        Apply apply);

  // Advances by one frame; `scaled`/`unscaled` are the frame's deltas, the tween picks one.
  void Step(float scaled, float unscaled);
  // Stops for good without calling anything; removal happens later, in the manager.
  void Kill() { dead_ = true; }
  // Jumps to where the tween ends (its `to`, or `from` after ping-pong cycles) and completes; an
  // endless loop has no end and is only stopped.
  void Finish();

  // Id that handles refer to; unique within a manager, increasing in creation order.
  std::uint64_t Id() const { return id_; }
  // Key for cancel-by-target.
  const void* Target() const { return target_; }
  // False once finished, cancelled, or its target is gone.
  bool IsLive() const { return !dead_; }

  // Seconds to wait before the first application; negative means none.
  void SetDelay(float seconds) { delay_ = seconds > 0.0f ? seconds : 0.0f; }
  // Curve used on every leg.
  void SetEase(Ease ease) { ease_ = ease; }
  // Called after each application with the value the manager's Apply reports.
  void SetOnUpdate(std::function<void(float)> fn) { onUpdate_ = std::move(fn); }
  // Called once, after the final application.
  void SetOnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); }
  // Number of there-and-back cycles; 0 = play once, negative = forever.
  void SetLoopPingPong(int cycles) { cycles_ = cycles; }
  // Uses the unscaled delta, so the tween keeps moving while the game is paused.
  void SetIgnoreTimeScale(bool ignore) { ignoreTimeScale_ = ignore; }

 private:
  struct Sample {
    float eased;
    bool finished;
  };

  Sample SampleAt(double active) const;
  bool TargetGone();
  void Report(float value);
  void Complete();

  std::uint64_t id_;
  const void* target_;
  std::weak_ptr<void> alive_;
  float duration_;
  Ease ease_;
  Apply apply_;
  std::function<void(float)> onUpdate_;
  std::function<void()> onComplete_;
  float delay_ = 0.0f;
  int cycles_ = 0;
  bool ignoreTimeScale_ = false;
  bool dead_ = false;
  double elapsed_ = 0.0;  // double: forever ping-pongs run for hours of frames
};

}  // namespace engine
