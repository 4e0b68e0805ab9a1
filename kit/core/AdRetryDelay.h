#pragma once
#include <algorithm>

// The wait before a request starts over once every network entry has failed: `first` seconds,
// doubling after each further round up to kMax; a load resets it.
class AdRetryDelay {
 public:
  static constexpr float kMax = 60.0f;
  // The wait for this round; the next round waits twice as long.
  float Next(float first) {
    float wait = std::min(kMax, current_ > 0.0f ? current_ : std::max(0.01f, first));
    current_ = std::min(kMax, wait * 2.0f);
    return wait;
  }
  void Reset() { current_ = 0.0f; }

 private:
  float current_ = 0.0f;
};
