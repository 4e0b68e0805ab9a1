/*
 * Advances real and scaled time side by side: at scale 0.5, a frame of 0.02 seconds adds 0.01 to
 * time_.
 */
#include "engine/core/Time.h"

namespace engine {

const Time& Time::Stopped() {
  static const Time stopped;
  return stopped;
}

void Time::SetTimeScale(float scale) {
  if (live_) live_->timeScale_ = scale < 0.0f ? 0.0f : scale;
}

void Time::BeginFrame(float unscaledDelta) {
  unscaledDelta_ = unscaledDelta;
  delta_ = unscaledDelta * timeScale_;
  unscaledTime_ += unscaledDelta;
  time_ += delta_;
}

}  // namespace engine
