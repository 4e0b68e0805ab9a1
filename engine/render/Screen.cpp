/*
 * Keeps the drawable size and the full-screen flags in a State held by the live engine. Readers
 * fall back to the reference size, or to false, when FindCurrent gives null; writers do nothing
 * unless an engine exists.
 */
#include "engine/render/Screen.h"

#include "engine/core/Engine.h"

namespace engine {

struct Screen::State : EngineState {
  int width = kReferenceWidth;
  int height = kReferenceHeight;
  bool fullScreen = false;
  // Kept apart from fullScreen, so a request can be pending while the window has not yet changed.
  bool wantFullScreen = false;
};

int Screen::width() {
  const State* s = Engine::FindCurrent<State>();
  return s ? s->width : kReferenceWidth;
}

int Screen::height() {
  const State* s = Engine::FindCurrent<State>();
  return s ? s->height : kReferenceHeight;
}

bool Screen::fullScreen() {
  const State* s = Engine::FindCurrent<State>();
  return s && s->fullScreen;
}

void Screen::SetSize(int w, int h) {
  // A minimised window reports 0x0; keep the last usable size so layout never divides by zero.
  if (w <= 0 || h <= 0 || !Engine::Exists()) return;
  State& s = Engine::Get().State<State>();
  s.width = w;
  s.height = h;
}

void Screen::SetFullScreenFlag(bool value) {
  if (Engine::Exists()) Engine::Get().State<State>().fullScreen = value;
}

void Screen::RequestFullScreen(bool on) {
  if (Engine::Exists()) Engine::Get().State<State>().wantFullScreen = on;
}

bool Screen::fullScreenWanted() {
  const State* s = Engine::FindCurrent<State>();
  return s && s->wantFullScreen;
}

}  // namespace engine
