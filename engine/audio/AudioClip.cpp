#include "engine/audio/AudioClip.h"

#include <SDL2/SDL_mixer.h>

#include <set>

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

void AudioClip::SetSearchPath(std::vector<std::filesystem::path> dirs) {
  Dirs() = std::move(dirs);
  Missing().clear();
}
const std::vector<std::filesystem::path>& AudioClip::searchPath() { return Dirs(); }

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

Mix_Chunk* AudioClip::chunk() {
  if (!triedChunk_ && AudioSystem::deviceOpen()) {
    triedChunk_ = true;
    chunk_ = Mix_LoadWAV(file_.string().c_str());
    if (!chunk_) Log::Warning("sound " + file_.string() + " cannot be decoded: " + Mix_GetError());
  }
  return chunk_;
}

Mix_Music* AudioClip::music() {
  if (!triedMusic_ && AudioSystem::deviceOpen()) {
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
