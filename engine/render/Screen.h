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
  // Full screen or a window, as asked for (the player's option, F11); the window follows at its
  // next frame. Without a window only the wish is kept.
  static void RequestFullScreen(bool on) { wantFullScreen_ = on; }
  static bool fullScreenWanted() { return wantFullScreen_; }

 private:
  static inline int width_ = kReferenceWidth;
  static inline int height_ = kReferenceHeight;
  static inline bool fullScreen_ = false;
  static inline bool wantFullScreen_ = false;
};

}  // namespace engine
