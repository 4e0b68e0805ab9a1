/*
 * Decodes a GIF into full frames with their delays and picks the frame for a given time. Decode
 * first walks the block structure with CountFrames, which allocates nothing, and checks the
 * claimed size against the limits before stb_image unpacks any pixels. It then fills frames_ and
 * delays_ in step, so one index serves both. FrameAt and duration work from those delays.
 */
#include "engine/media/GifAnimation.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Skips a chain of data sub-blocks starting at p; the offset after the terminator, or 0 when
// the chain runs past the end.
size_t SkipSubBlocks(const std::uint8_t* data, size_t size, size_t p) {
  // For the bytes 2, a, b, 0 the offset goes from 0 to 1, then 3, and 4 is returned. A success is
  // at least 1, which leaves 0 free to mean failure.
  while (p < size) {
    const size_t length = data[p];
    ++p;
    if (length == 0) return p;
    p += length;
  }
  return 0;
}

}  // namespace

int GifAnimation::CountFrames(const std::uint8_t* data, size_t size, int* width, int* height) {
  // 13 bytes are the 6-byte signature plus the 7-byte screen descriptor that the reads below rely
  // on.
  if (size < 13 || (std::memcmp(data, "GIF87a", 6) != 0 && std::memcmp(data, "GIF89a", 6) != 0)) return -1;
  // Sizes are stored low byte first: 0x40, 0x01 is 320.
  const int w = data[6] | (data[7] << 8);
  const int h = data[8] | (data[9] << 8);
  if (width) *width = w;
  if (height) *height = h;
  size_t p = 13;
  // The low three bits give the table size: 7 means 256 colours of 3 bytes, so 768 bytes are
  // skipped.
  if (data[10] & 0x80) p += 3u * (1u << ((data[10] & 7) + 1));  // global colour table
  int frames = 0;
  while (p < size) {
    const std::uint8_t block = data[p++];
    if (block == 0x3B) return frames;  // trailer
    if (block == 0x21) {               // extension: label, then sub-blocks
      if (p >= size) return -1;
      p = SkipSubBlocks(data, size, p + 1);
    } else if (block == 0x2C) {  // image descriptor, optional local table, LZW size, sub-blocks
      // The 9 bytes hold the frame's position, size and flags, with the flags last.
      if (p + 9 > size) return -1;
      const std::uint8_t flags = data[p + 8];
      p += 9;
      if (flags & 0x80) p += 3u * (1u << ((flags & 7) + 1));
      if (p >= size) return -1;
      // The extra 1 steps over the LZW code size byte in front of the data blocks.
      p = SkipSubBlocks(data, size, p + 1);
      ++frames;
    } else {
      return -1;
    }
    if (p == 0) return -1;
  }
  return -1;  // no trailer: truncated
}

bool GifAnimation::Decode(const std::uint8_t* data, size_t size, const Limits& limits, std::string* error) {
  frames_.clear();
  delays_.clear();
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  int w = 0, h = 0;
  const int counted = CountFrames(data, size, &w, &h);
  if (counted < 0) return fail("not a complete GIF");
  if (counted == 0) return fail("a GIF without frames");
  if (w <= 0 || h <= 0 || w > limits.maxSide || h > limits.maxSide) {
    return fail("GIF of " + std::to_string(w) + "x" + std::to_string(h) + " is over the size limit");
  }
  // The 64-bit cast comes first so the product cannot overflow int. A 4096x4096 frame takes 64
  // MiB, so with the default limits four such frames just fit and a fifth is refused.
  if (static_cast<std::int64_t>(w) * h * 4 * counted > limits.maxBytes) {
    return fail("GIF of " + std::to_string(counted) + " frames is over the memory limit");
  }
  int* delays = nullptr;
  int x = 0, y = 0, z = 0, comp = 0;
  stbi_uc* pixels = stbi_load_gif_from_memory(data, static_cast<int>(size), &delays, &x, &y, &z, &comp, 4);
  if (!pixels) {
    stbi_image_free(delays);
    return fail(std::string("cannot decode GIF: ") + (stbi_failure_reason() ? stbi_failure_reason() : "?"));
  }
  // stb_image returns the frames back to back in one block, so frame i starts at frameBytes * i.
  const size_t frameBytes = static_cast<size_t>(x) * y * 4;
  for (int i = 0; i < z; ++i) {
    PixelImage frame;
    frame.width = x;
    frame.height = y;
    frame.rgba.assign(pixels + frameBytes * i, pixels + frameBytes * (i + 1));
    frames_.push_back(std::move(frame));
    const int ms = delays ? delays[i] : 0;
    // Besides matching browsers, this keeps every delay above zero, so the loop length that
    // FrameAt divides by is never zero.
    delays_.push_back(ms < 20 ? 0.1f : ms / 1000.0f);
  }
  stbi_image_free(pixels);
  stbi_image_free(delays);
  if (frames_.empty()) return fail("a GIF without frames");
  return true;
}

float GifAnimation::duration() const {
  float total = 0.0f;
  for (float d : delays_) total += d;
  return total;
}

int GifAnimation::FrameAt(double seconds) const {
  if (frames_.empty()) return -1;
  const double loop = duration();
  // Negative times count as the start. With delays of 0.1 and 0.2, 0.75 seconds wraps to 0.15;
  // taking off 0.1 leaves 0.05, which falls in frame 1.
  double t = std::fmod(std::max(0.0, seconds), loop);
  for (int i = 0; i < frameCount(); ++i) {
    if (t < delays_[static_cast<size_t>(i)]) return i;
    t -= delays_[static_cast<size_t>(i)];
  }
  // Reached only when rounding leaves a little time over after the last delay.
  return frameCount() - 1;
}

}  // namespace engine
