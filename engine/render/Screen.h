#pragma once

namespace engine {

// Size of the drawable area in pixels. Headless runs keep the 1280x720 reference size, so UI
// layout and pointer coordinates mean the same with and without a window.
class Screen {
 public:
  static constexpr int kReferenceWidth = 1280;
  static constexpr int kReferenceHeight = 720;

  static int width() { return width_; }
  static int height() { return height_; }
  static bool fullScreen() { return fullScreen_; }
  // The window reports its drawable size here whenever it changes.
  static void SetSize(int w, int h);
  static void SetFullScreenFlag(bool value) { fullScreen_ = value; }

 private:
  static inline int width_ = kReferenceWidth;
  static inline int height_ = kReferenceHeight;
  static inline bool fullScreen_ = false;
};

}  // namespace engine
