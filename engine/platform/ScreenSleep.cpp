#include "engine/platform/ScreenSleep.h"

#include <SDL2/SDL.h>

#include "engine/core/Engine.h"

namespace engine {

struct ScreenSleep::State : EngineState {
  int timeout = SystemSetting;
};

int ScreenSleep::timeout() {
  const State* s = Engine::FindCurrent<State>();
  return s ? s->timeout : SystemSetting;
}

void ScreenSleep::SetTimeout(int timeout) {
  Engine::Get().State<State>().timeout = timeout;
  // The screen-saver switch exists only while SDL's video part runs (a window or its driver).
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (timeout == NeverSleep) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
}

}  // namespace engine
