#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// The sound of a media file: its first audio stream decoded to interleaved 16-bit stereo PCM at
// kRate, so a video's track can be played through the mixer. The file comes from outside, so the
// demuxer gets VideoClip's probe budget and decoding stops at maxSeconds; a stream that breaks
// mid-way keeps what was decoded before the break.
class AudioTrack {
 public:
  // What every decoded track is converted to: the mixer's rate and stereo.
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;

  // Decodes file's first audio stream into pcm; false (pcm empty, the reason in *error) when the
  // file has no audio stream that decodes.
  static bool Decode(const std::filesystem::path& file, double maxSeconds, std::vector<std::int16_t>& pcm,
                     std::string* error = nullptr);
};

}  // namespace engine
