#pragma once
#include <cstdint>
#include <functional>

#include "engine/tween/Easing.h"

namespace engine {

class Tween;
class TweenManager;

// Small value type naming one tween of a manager. Setters chain
// (`tweens.Float(...).SetDelay(0.5f).SetEase(Ease::EaseOutBack)`) and do nothing once the tween
// has finished or was cancelled. A handle must not outlive its manager.
class TweenHandle {
 public:
  // A handle to nothing: inactive, every setter a no-op.
  TweenHandle() = default;
  TweenHandle(TweenManager* manager, std::uint64_t id) : manager_(manager), id_(id) {}

  // Seconds before the first application (the tween sits still meanwhile).
  TweenHandle SetDelay(float seconds) const;
  // Curve of the progress; the default is EaseOutExpo.
  TweenHandle SetEase(Ease ease) const;
  // Called after every application, after the setter. A float tween passes the value just set;
  // vector tweens pass the eased progress (0 at `from`, 1 at `to`; Back curves overshoot).
  TweenHandle SetOnUpdate(std::function<void(float)> fn) const;
  // Called once after the setter received its final value; never on cancel or a dead target.
  TweenHandle SetOnComplete(std::function<void()> fn) const;
  // Plays `cycles` full there-and-back cycles (each leg lasts the duration) and completes back at
  // `from`; -1 (any negative) repeats forever and never completes; 0 plays once.
  TweenHandle SetLoopPingPong(int cycles) const;
  // Advances by the unscaled delta, so the tween runs while the time scale is 0 (pause screens).
  TweenHandle SetIgnoreTimeScale(bool ignore) const;

  // Stops the tween without calling its callbacks.
  void Cancel() const;
  // True while the tween exists and has neither finished nor been cancelled.
  bool IsActive() const;
  // Id within its manager; 0 for a handle to nothing.
  std::uint64_t Id() const { return id_; }

 private:
  Tween* Find() const;

  TweenManager* manager_ = nullptr;
  std::uint64_t id_ = 0;
};

}  // namespace engine
