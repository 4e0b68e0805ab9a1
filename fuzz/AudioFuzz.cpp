// Feeds arbitrary bytes, as a file, to the sound decoder of the video wrapper (FFmpeg's demuxers,
// audio decoders and resampler behind it): decoding must end without a crash or a hang, within
// its length cap.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/media/AudioTrack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  // A memory-backed file: the decoder reads a path, and a disk file per input would be slow.
  const int fd = memfd_create("audio-fuzz", 0);
  if (fd < 0) return 0;
  size_t written = 0;
  while (written < size) {
    const ssize_t n = write(fd, data + written, size - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  std::vector<std::int16_t> pcm;
  engine::AudioTrack::Decode("/proc/self/fd/" + std::to_string(fd), 2.0, pcm);
  close(fd);
  if (pcm.size() > size_t(2.0 * engine::AudioTrack::kRate) * engine::AudioTrack::kChannels) __builtin_trap();
  return 0;
}
