#pragma once

namespace engine {

// Whether the display may dim and sleep while the program runs. The desktop keeps the screen
// awake through SDL's screen-saver switch while a window exists; headless runs only remember the
// choice, so tests and probes can read it.
class ScreenSleep {
 public:
  // The platform's "never sleep" timeout.
  static constexpr int NeverSleep = -1;
  // Leave it to the system's own setting.
  static constexpr int SystemSetting = -2;

  // Applies a timeout: NeverSleep disables the screen saver, anything else lets the system decide.
  static void SetTimeout(int timeout);
  // The last timeout applied while this engine ran (SystemSetting before any).
  static int timeout();
  static bool neverSleeps() { return timeout() == NeverSleep; }

 private:
  struct State;
};

}  // namespace engine
