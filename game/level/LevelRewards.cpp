#include "game/level/LevelRewards.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Sums are formed in 64 bits and capped before narrowing, so no driving time or level number
// can wrap the reward; a negative or non-finite time counts as none.
int LevelRewards::Capped(float seconds, int perSecond, int level, int perLevel, int cap) {
  float t = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
  float timePart = std::min(std::trunc(t * static_cast<float>(perSecond)), static_cast<float>(cap));
  long long sum = static_cast<long long>(timePart) + static_cast<long long>(level) * perLevel;
  return static_cast<int>(std::min<long long>(sum, cap));
}

int LevelRewards::Complete(float seconds, int level) { return Capped(seconds, 5, level, 150, kCompleteCap); }

int LevelRewards::Fail(float seconds, int level) { return Capped(seconds, 2, level, 50, kFailCap); }

std::string LevelRewards::TimeText(float seconds) {
  float t = std::isfinite(seconds) && seconds > 0.0f ? std::min(seconds, 1.0e8f) : 0.0f;
  long long n = static_cast<long long>(std::ceil(t));
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld", n / 60, n % 60);
  return buf;
}
