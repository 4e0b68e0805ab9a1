#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/PixelImage.h"

namespace engine {

// An animated GIF decoded into all of its frames (full-canvas RGBA, each with its delay), played
// on a clock. Decoding refuses, before allocating anything large, a picture whose canvas is over
// maxSide a side or whose frames together would need more than maxBytes of pixels; a damaged or
// truncated file is refused rather than half shown.
class GifAnimation {
 public:
  // What a file may claim before it is refused undecoded.
  struct Limits {
    int maxSide = 4096;                           // pixels, each side of the canvas
    std::int64_t maxBytes = 256LL * 1024 * 1024;  // of pixels, all frames together
  };

  // Decodes bytes; false with a reason in *error (the animation is then empty).
  bool Decode(const std::uint8_t* data, size_t size, const Limits& limits, std::string* error = nullptr);
  // Counts the frames and reads the canvas size from the block structure alone; -1 when the
  // structure is damaged.
  static int CountFrames(const std::uint8_t* data, size_t size, int* width = nullptr, int* height = nullptr);

  // Whether nothing was decoded.
  bool empty() const { return frames_.empty(); }
  // The decoded frames, full canvas each, in play order.
  int frameCount() const { return static_cast<int>(frames_.size()); }
  const PixelImage& frame(int i) const { return frames_[static_cast<size_t>(i)]; }
  // Delay of frame i in seconds; a GIF's 0 (and anything under 20 ms) plays as 0.1 s, as browsers do.
  float delay(int i) const { return delays_[static_cast<size_t>(i)]; }
  // The whole loop's length in seconds.
  float duration() const;
  // The frame on show `seconds` after the start, looping.
  int FrameAt(double seconds) const;

 private:
  std::vector<PixelImage> frames_;
  std::vector<float> delays_;
};

}  // namespace engine
