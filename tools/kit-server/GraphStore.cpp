/*
 * Holds profiles, friend lists, app requests and login tokens, and builds the JSON answers about
 * them. Load fills the profiles, Login adds unknown ones and maps a fresh token to the id, and
 * PlayerOf turns that token back into the id the answer methods take. Tokens also go to a file
 * once KeepTokensIn has named one. Public methods take the mutex themselves, so they must not call
 * one another while holding it; UserRef and SaveTokens are the helpers for use under the lock.
 */
#include "GraphStore.h"

#include <stb_image_write.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "GamesStore.h"

namespace {

// Each of the 48 characters carries 4 random bits, 192 bits in all.
std::string RandomToken() {
  std::random_device device;
  static const char* kHex = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < 48; ++i) out += kHex[device() & 15];
  return out;
}

// Receives the encoded bytes from stb_image_write; context is the string being filled.
void Append(void* context, void* data, int size) { static_cast<std::string*>(context)->append(static_cast<const char*>(data), size); }

}  // namespace

bool GraphStore::Load(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const nlohmann::json doc = nlohmann::json::parse(ss.str(), nullptr, false);
  auto fail = [&](const std::string& why) {
    if (error) *error = file.string() + ": " + why;
    return false;
  };
  // A file that cannot be opened gives empty text, which has already parsed to a discarded value.
  // Testing for it here gives it a reason of its own, ahead of the complaint about the shape.
  if (!in && ss.str().empty()) return fail("cannot be read");
  if (!doc.is_object() || !doc.contains("users") || !doc["users"].is_array()) return fail("expected an object with a \"users\" list");
  std::lock_guard lock(mutex_);
  for (const auto& u : doc["users"]) {
    if (!u.is_object() || !u.contains("id") || !u["id"].is_string() || !GamesStore::ValidName(u["id"])) return fail("a user needs a plain \"id\"");
    const std::string id = u["id"];
    // A repeated id replaces the earlier name and friends.
    names_[id] = u.contains("name") && u["name"].is_string() ? u["name"].get<std::string>() : "";
    friends_[id] = u.contains("friends") && u["friends"].is_array() ? u["friends"] : nlohmann::json::array();
  }
  // Taken over as it stands; AppRequests looks at the single entries when it answers.
  if (doc.contains("apprequests") && doc["apprequests"].is_array()) requests_ = doc["apprequests"];
  return true;
}

void GraphStore::KeepTokensIn(const std::filesystem::path& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  std::lock_guard lock(mutex_);
  tokenFile_ = dir / "tokens.json";
  std::ifstream in(tokenFile_, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const nlohmann::json kept = nlohmann::json::parse(ss.str(), nullptr, false);
  // No file yet, or one that is not an object, means no earlier tokens. The path is already set by
  // now, so the next login still writes the file.
  if (!kept.is_object()) return;
  // Ids are checked again on the way in, so an entry that Login would not have accepted is
  // skipped.
  for (const auto& [token, id] : kept.items())
    if (id.is_string() && GamesStore::ValidName(id)) tokens_[token] = id.get<std::string>();
}

// Unlocked: callers hold the lock. Written beside and renamed, so a crash keeps the old tokens.
void GraphStore::SaveTokens() const {
  // An empty path means KeepTokensIn was not called and tokens stay in memory.
  if (tokenFile_.empty()) return;
  const std::string text = nlohmann::json(tokens_).dump();
  std::filesystem::path part = tokenFile_;
  part += ".part";
  // The mode is given at creation and travels with the file through the rename, so the tokens are
  // not readable by others even while being written.
  const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  // Close stands first in the condition so that the descriptor is released even after a failed
  // write. A short write or a failed close skips the rename and leaves the previous token file in
  // place.
  if (::close(fd) == 0 && ok) std::filesystem::rename(part, tokenFile_);
}

void GraphStore::SetPictureSize(int width, int height) {
  std::lock_guard lock(mutex_);
  pictureWidth_ = width;
  pictureHeight_ = height;
  // Cached pictures have the old size and must be drawn anew.
  pngs_.clear();
}

std::optional<nlohmann::json> GraphStore::Login(const std::string& id, const std::string& name) {
  if (!GamesStore::ValidName(id)) return std::nullopt;
  std::lock_guard lock(mutex_);
  // A known profile keeps its name and friends; the name given at login is then ignored.
  if (!names_.count(id)) {
    names_[id] = name;
    friends_[id] = nlohmann::json::array();
  }
  std::string token = RandomToken();
  // Earlier tokens of the same player stay valid, so several logins can be in use side by side.
  tokens_[token] = id;
  SaveTokens();
  return nlohmann::json{{"access_token", token}, {"user_id", id}, {"token_type", "bearer"}};
}

std::optional<std::string> GraphStore::PlayerOf(const std::string& token) const {
  std::lock_guard lock(mutex_);
  auto it = tokens_.find(token);
  if (it == tokens_.end()) return std::nullopt;
  return it->second;
}

// Unlocked: callers hold the lock.
nlohmann::json GraphStore::UserRef(const std::string& id) const {
  auto it = names_.find(id);
  return {{"id", id}, {"name", it == names_.end() ? "" : it->second}};
}

nlohmann::json GraphStore::Me(const std::string& id) const {
  std::lock_guard lock(mutex_);
  nlohmann::json me{{"id", id}};
  // A profile the file gives without a name is answered without one.
  if (auto it = names_.find(id); it != names_.end() && !it->second.empty()) me["name"] = it->second;
  return me;
}

nlohmann::json GraphStore::Picture(const std::string& id, const std::string& pictureBase) const {
  std::lock_guard lock(mutex_);
  return {{"data", {{"url", pictureBase + "/" + id + ".png"}, {"width", pictureWidth_}, {"height", pictureHeight_}, {"is_silhouette", false}}}};
}

nlohmann::json GraphStore::Friends(const std::string& id) const {
  std::lock_guard lock(mutex_);
  nlohmann::json data = nlohmann::json::array();
  // Ids without a profile are left out and not counted: three listed friends of whom one is
  // unknown give a total_count of 2.
  if (auto it = friends_.find(id); it != friends_.end())
    for (const auto& f : it->second)
      if (f.is_string() && names_.count(f)) data.push_back(UserRef(f));
  return {{"data", data}, {"summary", {{"total_count", data.size()}}}};
}

nlohmann::json GraphStore::AppRequests(const std::string& id) const {
  std::lock_guard lock(mutex_);
  nlohmann::json data = nlohmann::json::array();
  for (const auto& r : requests_) {
    // Entries that are not objects, or that name another receiver, are passed over.
    if (!r.is_object() || r.value("to", "") != id) continue;
    nlohmann::json out{{"id", r.value("id", "")}, {"to", UserRef(id)}, {"message", r.value("message", "")},
                       {"created_time", r.value("created_time", "2026-01-01T00:00:00+0000")},
                       {"application", {{"id", "hauler-desktop-app"}, {"name", "Hauler"}, {"category", "Games"}, {"link", ""}}}};
    if (r.contains("data") && r["data"].is_string()) out["data"] = r["data"];
    if (r.contains("from") && r["from"].is_string()) out["from"] = UserRef(r["from"]);
    data.push_back(std::move(out));
  }
  return {{"data", data}};
}

std::optional<std::string> GraphStore::PicturePng(const std::string& id) const {
  // The lock covers the lookup and the copying of the size, not the drawing and encoding, so a
  // large picture does not hold up other requests. Two first requests at the same moment may
  // therefore both draw it.
  int w = 0, h = 0;
  {
    std::lock_guard lock(mutex_);
    if (!names_.count(id)) return std::nullopt;
    if (auto it = pngs_.find(id); it != pngs_.end()) return it->second;
    w = pictureWidth_;
    h = pictureHeight_;
  }
  // A colour per player: a disc on a lighter ground. Large pictures are drawn in grey to keep
  // the server's memory small.
  const size_t hash = std::hash<std::string>{}(id);
  // The product is taken in long long because two large int sizes could overflow. 1024 x 1024 is
  // still drawn in colour, at 3 MiB of pixels; one more row switches to a single grey channel.
  const int channels = static_cast<long long>(w) * h > 1024 * 1024 ? 1 : 3;
  // Three different bytes of the hash give the three channels, each between 60 and 219.
  const unsigned char colour[3] = {static_cast<unsigned char>(60 + hash % 160), static_cast<unsigned char>(60 + (hash >> 8) % 160),
                                   static_cast<unsigned char>(60 + (hash >> 16) % 160)};
  std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * channels);
  // For the default 128 x 128 the centre is (64, 64) and the radius 53.76 pixels. Using the
  // shorter side keeps the disc inside a picture that is not square.
  const float cx = w / 2.0f, cy = h / 2.0f, r = std::min(w, h) * 0.42f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool inside = (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
      unsigned char* p = &pixels[(static_cast<size_t>(y) * w + x) * channels];
      // The ground runs from 212 (200 + 60 / 5) to 243 (200 + 219 / 5), in each channel lighter
      // than the disc. A grey picture uses the first channel alone.
      for (int c = 0; c < channels; ++c) p[c] = inside ? colour[c] : static_cast<unsigned char>(200 + colour[c] / 5);
    }
  std::string png;
  if (!stbi_write_png_to_func(Append, &png, w, h, channels, pixels.data(), w * channels)) return std::nullopt;
  std::lock_guard lock(mutex_);
  pngs_[id] = png;
  return png;
}
