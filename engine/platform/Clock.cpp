#include "engine/platform/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/Time.h"

namespace engine {

DateTime Clock::System() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return DateTime::Make(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec);
}

DateTime Clock::Now() {
  if (!base_) return System();
  return base_->AddSeconds(static_cast<int64_t>(std::floor(Time::unscaledTime() - setAt_)));
}

void Clock::Set(DateTime now) {
  base_ = now;
  setAt_ = Time::unscaledTime();
}

void Clock::Advance(int64_t seconds) { Set(Now().AddSeconds(seconds)); }

void Clock::Reset() { base_.reset(); }

}  // namespace engine
