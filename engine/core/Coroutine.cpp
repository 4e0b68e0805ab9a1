/*
 * Builds the wait states that sequences suspend on and decides when each is over. Make stamps the
 * current frame, the awaiter moves the state into the suspended sequence, and the scheduler then
 * polls Ready.
 */
#include "engine/core/Coroutine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// Rethrows the exception in flight to learn its type. As it is swallowed here, the failed sequence
// ends normally and one awaiting it carries on.
void Co::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("step sequence failed: ") + e.what());
  } catch (...) {
    Log::Error("step sequence failed with an unknown error");
  }
}

bool WaitState::Ready() const {
  // A wait begun in frame 10 is over in frame 11 at the earliest, even for zero seconds.
  if (Time::frameCount() <= fromFrame) return false;
  switch (kind) {
    case Kind::None:
    case Kind::NextFrame: return true;
    // The small tolerance keeps rounding in the summed time from costing an extra frame.
    case Kind::ScaledSeconds: return Time::time() + 1e-9 >= until;
    case Kind::RealSeconds: return Time::unscaledTime() + 1e-9 >= until;
    // An empty condition counts as met, so it cannot block the sequence forever.
    case Kind::Until: return !condition || condition();
    case Kind::Async: return !operation || operation->isDone;
  }
  return true;
}

static WaitState Make(WaitState::Kind kind) {
  WaitState s;
  s.kind = kind;
  s.fromFrame = Time::frameCount();
  return s;
}

WaitAwaiter WaitForSeconds(float seconds) {
  WaitState s = Make(WaitState::Kind::ScaledSeconds);
  s.until = Time::time() + seconds;
  return {std::move(s)};
}

WaitAwaiter WaitForSecondsRealtime(float seconds) {
  WaitState s = Make(WaitState::Kind::RealSeconds);
  s.until = Time::unscaledTime() + seconds;
  return {std::move(s)};
}

WaitAwaiter NextFrame() { return {Make(WaitState::Kind::NextFrame)}; }

WaitAwaiter WaitUntil(std::function<bool()> condition) {
  WaitState s = Make(WaitState::Kind::Until);
  s.condition = std::move(condition);
  return {std::move(s)};
}

WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation) {
  WaitState s = Make(WaitState::Kind::Async);
  s.operation = std::move(operation);
  return {std::move(s)};
}

}  // namespace engine
