#include "engine/render/Screen.h"

namespace engine {

void Screen::SetSize(int w, int h) {
  // A minimised window reports 0x0; keep the last usable size so layout never divides by zero.
  if (w <= 0 || h <= 0) return;
  width_ = w;
  height_ = h;
}

}  // namespace engine
