#pragma once
#include <optional>

#include "engine/platform/DateTime.h"

namespace engine {

// The local wall clock as the whole program sees it. Scenarios can set or advance it; from then
// on it runs with the engine's real (unscaled) time, so headless runs stay deterministic.
class Clock {
 public:
  static DateTime Now();
  static void Set(DateTime now);
  static void Advance(int64_t seconds);
  static void Reset();
  static bool overridden() { return base_.has_value(); }

 private:
  static DateTime System();
  static inline std::optional<DateTime> base_;
  static inline double setAt_ = 0.0;
};

}  // namespace engine
