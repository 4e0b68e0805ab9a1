#include "sdk/ads/AdCreatives.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stb_image.h>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/media/RemoteFile.h"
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
                            std::vector<std::string>* pictures, std::string* error) const {
  try {
    auto doc = nlohmann::json::parse(text);
    const auto& list = doc.at("creatives");
    if (!list.is_array() || list.empty() || list.size() > 16) throw std::runtime_error("creatives: 1 to 16 entries expected");
    for (const auto& e : list) {
      AdCreative c;
      c.name = e.at("name").get<std::string>();
      c.title = e.value("title", std::string());
      c.target = e.value("target", std::string());
      std::string picture = e.at("picture").get<std::string>();
      if (!SafeName(c.name) || !SafeName(picture)) throw std::runtime_error("unsafe name '" + c.name + "'");
      // A click opens the desktop browser: web addresses only.
      if (!c.target.empty() && !WebAddress(c.target)) c.target.clear();
      c.source = source;
      c.texture = "dyn:" + TextureName(source, c.name);
      out->push_back(c);
      pictures->push_back(picture);
    }
    return true;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    out->clear();
    pictures->clear();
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

void AdCreatives::LoadPackaged(const std::filesystem::path& dir) {
  std::ifstream in(dir / "index.json", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::vector<AdCreative> list;
  std::vector<std::string> pictures;
  std::string error;
  if (!in || !ReadIndex(ss.str(), "packaged", &list, &pictures, &error)) {
    engine::Log::Warning("Ad network: no packaged creatives in " + dir.string() + (error.empty() ? "" : ": " + error));
    return;
  }
  creatives_ = list;
  usable_.assign(list.size(), false);
  for (size_t i = 0; i < list.size(); ++i) {
    std::string err;
    usable_[i] = DecodeInto(dir / pictures[i], TextureName("packaged", list[i].name), &err);
    if (!usable_[i]) engine::Log::Warning("Ad network: packaged creative " + list[i].name + ": " + err);
  }
  source_ = "packaged";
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
  std::vector<std::string> pictures;
  std::string error;
  if (!ReadIndex(r.body, "server", &incoming, &pictures, &error)) {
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
    std::filesystem::path file = dir / pictures[i];
    auto result = std::make_shared<engine::RemoteFile::Result>();
    engine::Co fetch = engine::RemoteFile::Fetch(base + pictures[i], file, engine::RemoteFile::Kind::Picture, result);
    co_await fetch;
    std::string why = result->error;
    usable[i] = std::filesystem::exists(file) && DecodeInto(file, TextureName("server", incoming[i].name), &why);
    if (!usable[i]) engine::Log::Warning("Ad network: creative " + incoming[i].name + " unusable: " + why);
  }
  creatives_ = std::move(incoming);
  usable_ = std::move(usable);
  source_ = "server";
  engine::Log::Info("Ad network: " + std::to_string(creatives_.size()) + " creatives from the kit server");
}

std::optional<AdCreative> AdCreatives::Pick(int n) const {
  if (creatives_.empty()) return std::nullopt;
  size_t i = static_cast<size_t>(n) % creatives_.size();
  if (!usable_[i]) return std::nullopt;
  return creatives_[i];
}

}  // namespace sdk
