#include "sdk/ads/AdCreatives.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stb_image.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/media/RemoteFile.h"
#include "engine/media/VideoClip.h"
#include "engine/platform/WebFetch.h"
#include "engine/render/DynamicTextures.h"
#include "engine/render/PixelImage.h"

namespace sdk {

namespace {

// Picture names become file names in the data folder: plain names only, no folders.
bool SafeName(const std::string& s) {
  if (s.empty() || s.size() > 64 || s[0] == '.') return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-')) return false;
  return true;
}

bool WebAddress(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

std::string TextureName(const std::string& source, const std::string& name) { return "ad_" + source + "_" + name; }

}  // namespace

bool AdCreatives::ReadIndex(const std::string& text, const std::string& source, std::vector<AdCreative>* out,
                            std::vector<std::string>* files, std::string* error) const {
  try {
    auto doc = nlohmann::json::parse(text);
    const auto& list = doc.at("creatives");
    if (!list.is_array() || list.empty() || list.size() > 16) throw std::runtime_error("creatives: 1 to 16 entries expected");
    for (const auto& e : list) {
      AdCreative c;
      c.name = e.at("name").get<std::string>();
      c.title = e.value("title", std::string());
      c.target = e.value("target", std::string());
      // Each creative is a picture or a clip, never both.
      const bool clip = e.contains("clip");
      if (clip == e.contains("picture")) throw std::runtime_error("'" + c.name + "': a picture or a clip expected");
      std::string file = e.at(clip ? "clip" : "picture").get<std::string>();
      if (!SafeName(c.name) || !SafeName(file)) throw std::runtime_error("unsafe name '" + c.name + "'");
      // A click opens the desktop browser: web addresses only.
      if (!c.target.empty() && !WebAddress(c.target)) c.target.clear();
      c.source = source;
      c.texture = "dyn:" + TextureName(source, c.name);
      // Known to be a clip before its file is checked; the path follows once it is stored.
      if (clip) c.clip = file;
      out->push_back(c);
      files->push_back(file);
    }
    return true;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    out->clear();
    files->clear();
    return false;
  }
}

bool AdCreatives::DecodeInto(const std::filesystem::path& file, const std::string& textureName, std::string* error) {
  std::error_code ec;
  auto size = std::filesystem::file_size(file, ec);
  if (ec || size > static_cast<unsigned long long>(kMaxBytes)) {
    if (error) *error = ec ? ec.message() : "picture too large";
    return false;
  }
  // The header's size is checked before decoding, so a small file cannot ask for a huge image.
  int w = 0, h = 0, channels = 0;
  if (!stbi_info(file.string().c_str(), &w, &h, &channels)) {
    if (error) *error = "not a picture";
    return false;
  }
  if (static_cast<long long>(w) * h > kMaxPixels) {
    if (error) *error = "picture has too many pixels";
    return false;
  }
  engine::PixelImage image = engine::PixelImage::Load(file, error);
  if (image.empty()) return false;
  engine::DynamicTextures::Set(textureName, std::move(image));
  return true;
}

bool AdCreatives::CheckClip(const std::filesystem::path& file, std::string* error) {
  std::string why = CheckClip(file, engine::RemoteFile::MaxBytes(engine::RemoteFile::Kind::Video));
  if (error) *error = why;
  return why.empty();
}

std::string AdCreatives::CheckClip(const std::filesystem::path& file, std::int64_t maxBytes) {
  std::error_code ec;
  auto size = std::filesystem::file_size(file, ec);
  return ec ? ec.message()
            : static_cast<std::int64_t>(size) > maxBytes ? "clip too large"
                                                         : engine::RemoteFile::CheckFile(engine::RemoteFile::Kind::Video, file);
}

bool AdCreatives::Prepare(AdCreative& c, const std::filesystem::path& file, std::string* error) {
  if (c.clip.empty()) return DecodeInto(file, c.texture.substr(4), error);
  c.clip = file.string();
  return CheckClip(file, error);
}

void AdCreatives::LoadPackaged(const std::filesystem::path& dir) {
  std::ifstream in(dir / "index.json", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::vector<AdCreative> list;
  std::vector<std::string> files;
  std::string error;
  if (!in || !ReadIndex(ss.str(), "packaged", &list, &files, &error)) {
    engine::Log::Warning("Ad network: no packaged creatives in " + dir.string() + (error.empty() ? "" : ": " + error));
    return;
  }
  uncheckedClips_.clear();
  SettleClips();
  creatives_ = list;
  usable_.assign(list.size(), false);
  // A clip check loads the video libraries and decodes a frame, too slow for the first frame's
  // path: the clips wait for a worker, the pictures are decoded here (their textures are engine state).
  for (size_t i = 0; i < list.size(); ++i) {
    if (!creatives_[i].clip.empty()) {
      creatives_[i].clip = (dir / files[i]).string();
      uncheckedClips_.emplace_back(i, dir / files[i]);
      continue;
    }
    std::string err;
    usable_[i] = Prepare(creatives_[i], dir / files[i], &err);
    if (!usable_[i]) engine::Log::Warning("Ad network: packaged creative " + list[i].name + ": " + err);
  }
  source_ = "packaged";
}

void AdCreatives::StartClipChecks() {
  if (uncheckedClips_.empty()) return;
  const std::int64_t maxBytes = engine::RemoteFile::MaxBytes(engine::RemoteFile::Kind::Video);
  clipChecks_ = std::async(std::launch::async, [clips = std::move(uncheckedClips_), maxBytes] {
    ClipChecks checks;
    for (const auto& [i, file] : clips) checks.emplace_back(i, CheckClip(file, maxBytes));
    return checks;
  });
  uncheckedClips_.clear();
}

engine::Co AdCreatives::CheckClipsAfterThisFrame() {
  // The video libraries load under the dynamic linker's lock, which the first frame's OpenGL
  // calls take too (their functions are looked up on first use): loading them beside the first
  // frame would hold it up.
  const int frame = engine::Time::frameCount();
  co_await engine::WaitUntil([frame] { return engine::Time::frameCount() > frame; });
  StartClipChecks();
}

void AdCreatives::SettleClips() {
  StartClipChecks();
  if (!clipChecks_.valid()) return;
  for (const auto& [i, why] : clipChecks_.get()) {
    usable_[i] = why.empty();
    if (!why.empty()) engine::Log::Warning("Ad network: packaged creative " + creatives_[i].name + ": " + why);
  }
  LeaveOutClipsWithoutVideo(creatives_, usable_);
}

void AdCreatives::LeaveOutClipsWithoutVideo(std::vector<AdCreative>& set, std::vector<bool>& usable) {
  auto clip = [&set](size_t i) { return !set[i].clip.empty(); };
  std::string why;
  bool anyClip = false;
  for (size_t i = 0; i < set.size(); ++i) anyClip |= clip(i);
  if (!anyClip || engine::VideoClip::Supported(&why)) return;
  std::vector<AdCreative> kept;
  std::vector<bool> keptUsable;
  for (size_t i = 0; i < set.size(); ++i)
    if (!clip(i)) kept.push_back(set[i]), keptUsable.push_back(usable[i]);
  set = std::move(kept);
  usable = std::move(keptUsable);
  engine::Log::Warning("Ad network: " + why + "; the clips are left out and rewarded ads show pictures");
}

engine::Co AdCreatives::Fetch(std::string indexUrl) {
  if (!WebAddress(indexUrl)) co_return;
  engine::HttpRequest req;
  req.url = indexUrl;
  req.maxBytes = 64 * 1024;
  engine::WebFetch index(req);
  const engine::HttpResponse& r = co_await index;
  if (!r.ok) {
    engine::Log::Warning("Ad network: creatives index: " + r.error + "; packaged creatives stay");
    co_return;
  }
  std::vector<AdCreative> incoming;
  std::vector<std::string> files;
  std::string error;
  if (!ReadIndex(r.body, "server", &incoming, &files, &error)) {
    engine::Log::Warning("Ad network: creatives index unusable (" + error + "); packaged creatives stay");
    co_return;
  }
  std::filesystem::path dir = engine::Application::persistentDataPath() / "ads";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::string base = indexUrl.substr(0, indexUrl.rfind('/') + 1);
  std::vector<bool> usable(incoming.size(), false);
  for (size_t i = 0; i < incoming.size(); ++i) {
    // The shared download rules: a new file replaces the stored one only when complete and
    // decodable, so a failed fetch leaves the last good copy, which is then used.
    std::filesystem::path file = dir / files[i];
    auto result = std::make_shared<engine::RemoteFile::Result>();
    auto kind = incoming[i].clip.empty() ? engine::RemoteFile::Kind::Picture : engine::RemoteFile::Kind::Video;
    engine::Co fetch = engine::RemoteFile::Fetch(base + files[i], file, kind, result);
    co_await fetch;
    std::string why = result->error;
    usable[i] = std::filesystem::exists(file) && Prepare(incoming[i], file, &why);
    if (!usable[i]) engine::Log::Warning("Ad network: creative " + incoming[i].name + " unusable: " + why);
  }
  SettleClips();
  LeaveOutClipsWithoutVideo(incoming, usable);
  creatives_ = std::move(incoming);
  usable_ = std::move(usable);
  source_ = "server";
  engine::Log::Info("Ad network: " + std::to_string(creatives_.size()) + " creatives from the kit server");
}

std::optional<AdCreative> AdCreatives::Pick(AdKind kind, int n) {
  // Only a rewarded ad can play a clip, so only it waits for the clips' checks: the pictures
  // were checked when the set was loaded, and leaving clips out keeps the pictures' order.
  if (kind == AdKind::Rewarded) SettleClips();
  // Rewarded ads are videos wherever the set has a clip; the others show pictures.
  bool anyClip = std::any_of(creatives_.begin(), creatives_.end(), [](const AdCreative& c) { return !c.clip.empty(); });
  bool wantClip = kind == AdKind::Rewarded && anyClip;
  std::vector<size_t> candidates;
  for (size_t i = 0; i < creatives_.size(); ++i)
    if (creatives_[i].clip.empty() != wantClip) candidates.push_back(i);
  if (candidates.empty()) return std::nullopt;
  size_t i = candidates[static_cast<size_t>(n) % candidates.size()];
  if (!usable_[i]) return std::nullopt;
  return creatives_[i];
}

}  // namespace sdk
