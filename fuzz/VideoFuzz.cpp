// Feeds arbitrary bytes to the video wrapper (FFmpeg's demuxers and decoders behind it): opening,
// decoding a few frames and rewinding must end without a crash or a hang.
#include <cstddef>
#include <cstdint>

#include "engine/media/VideoClip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  engine::VideoClip clip;
  engine::VideoClip::Limits limits;
  limits.maxWidth = 640;
  limits.maxHeight = 480;
  if (!clip.OpenMemory(data, size, limits)) return 0;
  engine::VideoClip::Frame frame;
  for (int i = 0; i < 8 && clip.Next(frame); ++i) {
  }
  if (clip.Rewind()) clip.Next(frame);
  return 0;
}
