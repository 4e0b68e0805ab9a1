/*
 * Keeps one login session on disk as a small JSON file. Load hands out a session only when its
 * token and id pass ValidToken and ValidId. Save writes a neighbouring ".part" file and renames it
 * over the real one, so a reader finds either the old session or the new one.
 */
#include "sdk/social/AccessTokenFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"

namespace sdk {

namespace fs = std::filesystem;

namespace {
constexpr std::uintmax_t kMaxFileBytes = 16 * 1024;
}

fs::path AccessTokenFile::DefaultPath() { return engine::Application::persistentDataPath() / "social_session.json"; }

bool AccessTokenFile::ValidToken(const std::string& token) {
  if (token.empty() || token.size() > kMaxTokenLength) return false;
  // The unsigned type makes bytes from 0x80 up compare as large numbers, so they are refused like
  // spaces, line breaks and DEL. The token later goes into a request header.
  for (unsigned char c : token)
    if (c <= ' ' || c >= 0x7f) return false;
  return true;
}

bool AccessTokenFile::ValidId(const std::string& id) {
  if (id.empty() || id.size() > kMaxIdLength) return false;
  for (unsigned char c : id)
    if (!std::isalnum(c) && c != '_' && c != '-' && c != '.') return false;
  return true;
}

std::optional<AccessTokenFile::Session> AccessTokenFile::Load() const {
  std::error_code error;
  const auto size = fs::file_size(file_, error);
  if (error || size > kMaxFileBytes) return std::nullopt;
  std::ifstream in(file_, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Broken JSON does not throw here but gives a discarded value, which is not an object and fails
  // the next test.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  auto token = j.find("access_token");
  auto id = j.find("user_id");
  if (token == j.end() || !token->is_string() || id == j.end() || !id->is_string()) return std::nullopt;
  Session s{token->get<std::string>(), id->get<std::string>(), {}};
  if (!ValidToken(s.accessToken) || !ValidId(s.userId)) return std::nullopt;
  if (auto p = j.find("permissions"); p != j.end() && p->is_array())
    for (const auto& v : *p)
      if (v.is_string()) s.permissions.push_back(v.get<std::string>());
  return s;
}

bool AccessTokenFile::Save(const Session& session) const {
  const std::string text =
      nlohmann::json{{"access_token", session.accessToken}, {"user_id", session.userId}, {"permissions", session.permissions}}.dump();
  fs::path part = file_;
  part += ".part";
  std::error_code error;
  fs::create_directories(file_.parent_path(), error);
  // The mode 0600 counts only when open creates the file, so a leftover from an interrupted save
  // has to go first.
  fs::remove(part, error);
  // Created for its owner alone before the secret goes in.
  const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  // fsync and close stand left of && so that they run even after a failed or short write; the
  // descriptor would otherwise leak.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (ok) fs::rename(part, file_, error);
  if (!ok || error) {
    fs::remove(part, error);
    return false;
  }
  return true;
}

void AccessTokenFile::Remove() const {
  std::error_code error;
  fs::remove(file_, error);
  // An interrupted Save can leave the token in the ".part" file, so that goes too.
  fs::path part = file_;
  part += ".part";
  fs::remove(part, error);
}

}  // namespace sdk
