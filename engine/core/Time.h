#pragma once

namespace engine {

// Frame timing as game code reads it. The engine advances it once per frame.
class Time {
 public:
  static float deltaTime() { return delta_; }
  static float unscaledDeltaTime() { return unscaledDelta_; }
  static double time() { return time_; }
  static double unscaledTime() { return unscaledTime_; }
  // Real time since the engine started; in headless runs it follows the fixed frame step.
  static double realtimeSinceStartup() { return unscaledTime_; }
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  static int frameCount() { return frameCount_; }
  static float fixedDeltaTime() { return fixedDelta_; }

  // Engine use.
  static void Reset();
  static void BeginFrame(float unscaledDelta);
  static void EndFrame() { ++frameCount_; }

 private:
  static inline float delta_ = 0.0f;
  static inline float unscaledDelta_ = 0.0f;
  static inline double time_ = 0.0;
  static inline double unscaledTime_ = 0.0;
  static inline float timeScale_ = 1.0f;
  static inline int frameCount_ = 0;
  static inline float fixedDelta_ = 1.0f / 60.0f;
};

}  // namespace engine
