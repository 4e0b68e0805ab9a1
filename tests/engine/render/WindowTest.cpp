/*
 * Opens a real window on the offscreen driver, switches full screen on and off twice, and reads
 * each result back through Screen, which must follow the window.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"

using namespace engine;

namespace {

// The player's window on SDL's offscreen driver (no X server, no window manager): F11.
struct WindowTest : ::testing::Test {
  // Members are destroyed in reverse order, so the window closes while the engine still exists.
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  Window window;

  bool Open() {
    Window::Options o;
    o.offscreen = true;
    o.vsync = false;
    return window.Open(o);
  }
};

TEST_F(WindowTest, FullScreenCoversTheDisplayAndGoesBackToTheWindow) {
  ASSERT_TRUE(Open());
  SDL_Rect display{};
  ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
  ASSERT_FALSE(display.w == 1280 && display.h == 720) << "the test needs a display of another size";
  // The second round shows that coming back restored a state from which the switch works again.
  for (int round = 0; round < 2; ++round) {
    window.ToggleFullScreen();
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_EQ(Screen::width(), display.w);
    EXPECT_EQ(Screen::height(), display.h);
    window.ToggleFullScreen();
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_EQ(Screen::width(), 1280) << "round " << round;
    EXPECT_EQ(Screen::height(), 720) << "round " << round;
  }
}

}  // namespace
