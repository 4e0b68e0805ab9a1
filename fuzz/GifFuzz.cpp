// Feeds arbitrary bytes to the GIF reader: it must refuse or decode without a crash, a leak or
// an allocation beyond its limits.
#include <cstddef>
#include <cstdint>

#include "engine/media/GifAnimation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  engine::GifAnimation gif;
  engine::GifAnimation::Limits limits;
  limits.maxSide = 1024;
  limits.maxBytes = 64LL * 1024 * 1024;
  if (gif.Decode(data, size, limits)) (void)gif.FrameAt(1.0);
  return 0;
}
