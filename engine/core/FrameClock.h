#pragma once

namespace engine {

// Decides the length of each frame in place of the main loop's own step: replays play a run back
// with the frame steps it was recorded with, and record them.
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  // Called once at the start of every frame with the step the loop asked for; returns the step to run.
  virtual float FrameStep(float requested) = 0;
};

}  // namespace engine
