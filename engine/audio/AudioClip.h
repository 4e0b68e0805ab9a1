#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// A sound by name ("click", "music_menu"), read from a WAV file in the sound folders: the
// content's audio/ folder first, then the build's generated sounds. Its length is known from
// the file alone, so playback can be timed even with no sound device.
class AudioClip {
 public:
  ~AudioClip();
  // The clip's name, as callers ask for it.
  const std::string& name() const { return name_; }
  // Seconds, from the file's header.
  float length() const { return length_; }
  // The WAV file it was found in.
  const std::filesystem::path& file() const { return file_; }
  // Decoded for the mixer on first use; null when there is no device or the file is bad.
  Mix_Chunk* chunk();
  Mix_Music* music();

  // A clip of interleaved 16-bit samples held in memory (a video's sound); it plays as an
  // effect, never as streamed music. Not in the by-name cache: the caller owns it.
  static std::unique_ptr<AudioClip> FromSamples(std::string name, std::vector<std::int16_t> samples, int sampleRate,
                                                int channels);
  // The clip for a name (with or without ".wav"), or null (logged once) when no file has it.
  static AudioClip* Get(const std::string& name);
  static void SetSearchPath(std::vector<std::filesystem::path> dirs);
  static const std::vector<std::filesystem::path>& searchPath();
  // Frees every clip (before the mixer closes).
  static void ReleaseAll();

 private:
  std::string name_;
  std::filesystem::path file_;
  float length_ = 0.0f;
  // FromSamples clips: the samples and their format.
  std::vector<std::int16_t> samples_;
  int sampleRate_ = 0, channels_ = 0;
  Mix_Chunk* chunk_ = nullptr;
  Mix_Music* music_ = nullptr;
  bool triedChunk_ = false, triedMusic_ = false;
};

}  // namespace engine
