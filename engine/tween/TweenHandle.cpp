/*
 * Forwards each call on a handle to the tween it names, looked up anew by id every time, so the
 * handle holds no tween pointer that could go stale. When the lookup gives nothing, a setter skips
 * its change and still returns a copy of the handle, which keeps a chain of calls going.
 */
#include "engine/tween/TweenHandle.h"

#include <utility>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Tween* TweenHandle::Find() const { return manager_ ? manager_->Find(id_) : nullptr; }

TweenHandle TweenHandle::SetDelay(float seconds) const {
  if (Tween* tween = Find()) tween->SetDelay(seconds);
  return *this;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
  if (Tween* tween = Find()) tween->SetEase(ease);
  return *this;
}

TweenHandle TweenHandle::SetOnUpdate(std::function<void(float)> fn) const {
  if (Tween* tween = Find()) tween->SetOnUpdate(std::move(fn));
  return *this;
}

TweenHandle TweenHandle::SetOnComplete(std::function<void()> fn) const {
  if (Tween* tween = Find()) tween->SetOnComplete(std::move(fn));
  return *this;
}

TweenHandle TweenHandle::SetLoopPingPong(int cycles) const {
  if (Tween* tween = Find()) tween->SetLoopPingPong(cycles);
  return *this;
}

TweenHandle TweenHandle::SetIgnoreTimeScale(bool ignore) const {
  if (Tween* tween = Find()) tween->SetIgnoreTimeScale(ignore);
  return *this;
}

void TweenHandle::Cancel() const {
  // Marks the tween dead and leaves the erasing to the manager's next removal pass.
  if (Tween* tween = Find()) tween->Kill();
}

bool TweenHandle::IsActive() const { return Find() != nullptr; }

}  // namespace engine
