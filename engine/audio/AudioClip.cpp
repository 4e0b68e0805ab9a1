/*
 * Finds sounds by name in a list of folders and hands them to SDL_mixer as chunks or music. A
 * lookup reads only the WAV's info for its length; decoding waits until a chunk or music is first
 * asked for with the audio device open. Clips found by name live in a cache held by the current
 * engine, while clips built from samples belong to their caller and never enter it.
 */
#include "engine/audio/AudioClip.h"

#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The live engine's clips by name, the folders they are looked up in, and the names no folder
// had (so a miss is logged once; forgotten when the folders or clips change).
struct ClipCache : EngineState {
  std::map<std::string, std::unique_ptr<AudioClip>> clips;
  std::vector<std::filesystem::path> dirs;
  std::set<std::string> missing;
};
ClipCache& Cache() { return Engine::Get().State<ClipCache>(); }
std::map<std::string, std::unique_ptr<AudioClip>>& Clips() { return Cache().clips; }
std::vector<std::filesystem::path>& Dirs() { return Cache().dirs; }
std::set<std::string>& Missing() { return Cache().missing; }

}  // namespace

AudioClip::~AudioClip() {
  if (chunk_) Mix_FreeChunk(chunk_);
  if (music_) Mix_FreeMusic(music_);
}

// Clips already cached keep the file they were found in; new folders affect only names looked up
// later.
void AudioClip::SetSearchPath(std::vector<std::filesystem::path> dirs) {
  Dirs() = std::move(dirs);
  Missing().clear();
}
const std::vector<std::filesystem::path>& AudioClip::searchPath() { return Dirs(); }

// The cache keeps ownership, so the returned pointer is good only until ReleaseAll or the engine's
// state goes. The key is the name as given: "horn" and "horn.wav" open the same file but become
// two clips.
AudioClip* AudioClip::Get(const std::string& name) {
  if (name.empty()) return nullptr;
  auto& clips = Clips();
  if (auto it = clips.find(name); it != clips.end()) return it->second.get();
  std::set<std::string>& missing = Missing();
  if (missing.count(name)) return nullptr;
  std::string file = name.size() > 4 && name.substr(name.size() - 4) == ".wav" ? name : name + ".wav";
  for (const auto& dir : Dirs()) {
    std::filesystem::path p = dir / file;
    auto info = WavFile::ReadInfo(p);
    // A file whose info cannot be read counts as absent, and the next folder is tried.
    if (!info) continue;
    auto clip = std::make_unique<AudioClip>();
    clip->name_ = name;
    clip->file_ = p;
    clip->length_ = float(info->seconds());
    AudioClip* raw = clip.get();
    clips[name] = std::move(clip);
    return raw;
  }
  Log::Warning("sound '" + name + "' not found in the sound folders");
  missing.insert(name);
  return nullptr;
}

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<std::int16_t> samples, int sampleRate,
                                                   int channels) {
  auto clip = std::make_unique<AudioClip>();
  clip->name_ = std::move(name);
  // Raising both to at least 1 keeps the length's division defined. 88200 samples in 2 channels at
  // 44100 Hz give 1 second.
  clip->sampleRate_ = std::max(sampleRate, 1);
  clip->channels_ = std::max(channels, 1);
  clip->length_ = float(double(samples.size()) / clip->channels_ / clip->sampleRate_);
  clip->samples_ = std::move(samples);
  return clip;
}

namespace {

// Lowest byte first, as WAV requires: 0x0102 in 2 bytes becomes 02 01.
void PutLE(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}

// A 16-bit PCM WAV image of the samples, which the mixer converts to the device's format.
std::vector<std::uint8_t> WavImage(const std::vector<std::int16_t>& samples, int rate, int channels) {
  const std::uint32_t data = std::uint32_t(samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + data);
  for (char c : std::string("RIFF")) out.push_back(std::uint8_t(c));
  // The RIFF size leaves out its own first 8 bytes, hence 36 rather than the full 44 of header.
  PutLE(out, 36 + data, 4);
  for (char c : std::string("WAVEfmt ")) out.push_back(std::uint8_t(c));
  PutLE(out, 16, 4), PutLE(out, 1, 2), PutLE(out, std::uint32_t(channels), 2), PutLE(out, std::uint32_t(rate), 4);
  PutLE(out, std::uint32_t(rate * channels * 2), 4), PutLE(out, std::uint32_t(channels * 2), 2), PutLE(out, 16, 2);
  for (char c : std::string("data")) out.push_back(std::uint8_t(c));
  PutLE(out, data, 4);
  for (std::int16_t v : samples) PutLE(out, std::uint16_t(v), 2);
  return out;
}

}  // namespace

Mix_Chunk* AudioClip::chunk() {
  // The flag is set only once the device is open, so an earlier call returns null and a later one
  // can still load. After that a failure is logged once and not retried.
  if (!triedChunk_ && AudioSystem::deviceOpen()) {
    triedChunk_ = true;
    if (!samples_.empty()) {
      const std::vector<std::uint8_t> wav = WavImage(samples_, sampleRate_, channels_);
      chunk_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
    } else {
      chunk_ = Mix_LoadWAV(file_.string().c_str());
    }
    if (!chunk_) Log::Warning("sound " + (file_.empty() ? name_ : file_.string()) + " cannot be decoded: " + Mix_GetError());
  }
  return chunk_;
}

Mix_Music* AudioClip::music() {
  // Clips built from samples have no file to stream, so they give null here without a warning.
  if (!triedMusic_ && AudioSystem::deviceOpen() && samples_.empty()) {
    triedMusic_ = true;
    music_ = Mix_LoadMUS(file_.string().c_str());
    if (!music_) Log::Warning("music " + file_.string() + " cannot be decoded: " + Mix_GetError());
  }
  return music_;
}

void AudioClip::ReleaseAll() {
  Clips().clear();
  Missing().clear();
}

}  // namespace engine
