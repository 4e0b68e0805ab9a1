#pragma once

namespace engine {

// Size of the drawable area in pixels. Headless runs keep the 1280x720 reference size, so UI
// layout and pointer coordinates mean the same with and without a window.
class Screen {
 public:
  // The size UI layouts are made for.
  static constexpr int kReferenceWidth = 1280;
  static constexpr int kReferenceHeight = 720;

  // The drawable size in pixels.
  static int width();
  static int height();
  // Whether the window is in desktop full screen.
  static bool fullScreen();
  // The window reports its drawable size here whenever it changes (kept by the live engine, and
  // dropped without one; a fresh engine starts at the reference size).
  static void SetSize(int w, int h);
  static void SetFullScreenFlag(bool value);
  // Full screen or a window, as asked for (the player's option, F11); the window follows at its
  // next frame. Without a window only the wish is kept.
  static void RequestFullScreen(bool on);
  static bool fullScreenWanted();

 private:
  struct State;
};

}  // namespace engine
