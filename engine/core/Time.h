#pragma once

namespace engine {

// Frame timing as game code reads it. Each engine owns one and advances it once per frame; the
// static readers see the live engine's (a stopped clock when there is none).
class Time {
 public:
  // Scaled seconds of this frame (0 while the time scale is 0).
  static float deltaTime() { return Current().delta_; }
  // Real seconds of this frame, whatever the time scale.
  static float unscaledDeltaTime() { return Current().unscaledDelta_; }
  // Scaled seconds since the engine started, at this frame's start.
  static double time() { return Current().time_; }
  // The same in real seconds.
  static double unscaledTime() { return Current().unscaledTime_; }
  // Real time since the engine started; in headless runs it follows the fixed frame step.
  static double realtimeSinceStartup() { return Current().unscaledTime_; }
  // How fast game time runs (1 normal, 0 paused).
  static float timeScale() { return Current().timeScale_; }
  // Sets the live engine's time scale (negative counts as 0); without an engine it does nothing.
  static void SetTimeScale(float scale);
  // Frames completed since the engine started.
  static int frameCount() { return Current().frameCount_; }
  // Seconds of one physics tick (1/60).
  static float fixedDeltaTime() { return Current().fixedDelta_; }

  // Engine use: the frame's start and end.
  void BeginFrame(float unscaledDelta);
  void EndFrame() { ++frameCount_; }

 private:
  friend class Engine;
  // Read on every wait and update, so it stays one load: the live engine's timing (set by the
  // Engine itself, as its own instance pointer), else a stopped clock.
  static const Time& Current() { return live_ ? *live_ : Stopped(); }
  static const Time& Stopped();
  static inline Time* live_ = nullptr;

  float delta_ = 0.0f;
  float unscaledDelta_ = 0.0f;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  float timeScale_ = 1.0f;
  int frameCount_ = 0;
  float fixedDelta_ = 1.0f / 60.0f;
};

}  // namespace engine
