#pragma once
#include <optional>

#include "engine/platform/DateTime.h"

namespace engine {

// The local wall clock as the whole program sees it. Scenarios can set or advance it; from then
// on it runs with the engine's real (unscaled) time, so headless runs stay deterministic. The
// setting belongs to the live engine: a fresh engine reads the system clock again.
class Clock {
 public:
  // The wall clock now: the set time plus the real time since, or the system clock.
  static DateTime Now();
  // Sets the clock (`clock set`); it runs on from there.
  static void Set(DateTime now);
  // Sets the clock that many seconds past Now() (`clock advance`).
  static void Advance(int64_t seconds);
  // Back to the system clock.
  static void Reset();
  // Whether a set time is in force.
  static bool overridden();

 private:
  struct State;
  static DateTime System();
};

}  // namespace engine
