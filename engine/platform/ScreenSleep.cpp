#include "engine/platform/ScreenSleep.h"

#include <SDL2/SDL.h>

namespace engine {

void ScreenSleep::SetTimeout(int timeout) {
  timeout_ = timeout;
  // The screen-saver switch exists only while SDL's video part runs (a window or its driver).
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (timeout == NeverSleep) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
}

}  // namespace engine
