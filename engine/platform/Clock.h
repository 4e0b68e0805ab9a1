#pragma once
#include <optional>

#include "engine/platform/DateTime.h"

namespace engine {

// The local wall clock as the whole program sees it. Scenarios can set or advance it; from then
// on it runs with the engine's real (unscaled) time, so headless runs stay deterministic. The
// setting belongs to the live engine: a fresh engine reads the system clock again.
class Clock {
 public:
  static DateTime Now();
  static void Set(DateTime now);
  static void Advance(int64_t seconds);
  static void Reset();
  static bool overridden();

 private:
  struct State;
  static DateTime System();
};

}  // namespace engine
