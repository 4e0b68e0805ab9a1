#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// 16-bit PCM WAV files: what the sound generator writes and what clips are read from.
class WavFile {
 public:
  // A file's format, from its header.
  struct Info {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    long frames = 0;
    // Length in seconds.
    double seconds() const { return sampleRate > 0 ? double(frames) / sampleRate : 0.0; }
  };
  // Interleaved samples in -1..1, clipped.
  static bool Write(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate, int channels,
                    std::string* error = nullptr);
  // The format and length from the header, without decoding (works with no audio device).
  static std::optional<Info> ReadInfo(const std::filesystem::path& file);
};

}  // namespace engine
