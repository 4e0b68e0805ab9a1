#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
  delta_ = unscaledDelta_ = 0.0f;
  time_ = unscaledTime_ = 0.0;
  timeScale_ = 1.0f;
  frameCount_ = 0;
}

void Time::BeginFrame(float unscaledDelta) {
  unscaledDelta_ = unscaledDelta;
  delta_ = unscaledDelta * timeScale_;
  unscaledTime_ += unscaledDelta;
  time_ += delta_;
}

}  // namespace engine
