/*
 * Gives the local time, either from the system or from a set time that runs on with the engine's
 * unscaled time. The set time lives in the engine's state.
 */
#include "engine/platform/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

DateTime Clock::System() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // std::tm counts years from 1900 and months from 0.
  return DateTime::Make(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec);
}

// The set time and the engine time it was set at.
struct Clock::State : EngineState {
  std::optional<DateTime> base;
  double setAt = 0.0;
};

DateTime Clock::Now() {
  const State* s = Engine::FindCurrent<State>();
  if (!s || !s->base) return System();
  // Only whole elapsed seconds count: 2.9 seconds after Set the clock shows 2 more.
  return s->base->AddSeconds(static_cast<int64_t>(std::floor(Time::unscaledTime() - s->setAt)));
}

bool Clock::overridden() {
  const State* s = Engine::FindCurrent<State>();
  return s && s->base;
}

void Clock::Set(DateTime now) {
  State& s = Engine::Get().State<State>();
  s.base = now;
  s.setAt = Time::unscaledTime();
}

// On a clock that was not set, this starts from the system time and leaves the clock overridden.
void Clock::Advance(int64_t seconds) { Set(Now().AddSeconds(seconds)); }

void Clock::Reset() {
  if (State* s = Engine::FindCurrent<State>()) s->base.reset();
}

}  // namespace engine
