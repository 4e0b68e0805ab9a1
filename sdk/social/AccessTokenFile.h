#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

// The social login's session kept in the data folder, so that a logged-in player stays logged in
// across restarts: the access token, the player's id and the permissions granted. The file is
// readable by its owner only and replaced whole (written beside, then renamed); a damaged or
// foreign file reads as no session. The token is a secret: nothing here logs it.
class AccessTokenFile {
 public:
  struct Session {
    std::string accessToken;
    std::string userId;
    std::vector<std::string> permissions;
  };
  // Longest token and id accepted from a file or a server.
  static constexpr size_t kMaxTokenLength = 512;
  static constexpr size_t kMaxIdLength = 64;

  explicit AccessTokenFile(std::filesystem::path file) : file_(std::move(file)) {}
  // The default place: "social_session.json" in the persistent data folder.
  static std::filesystem::path DefaultPath();
  // True for a token of printable characters without spaces, within the length cap.
  static bool ValidToken(const std::string& token);
  // True for an id of letters, digits, '_', '-' and '.', within the length cap.
  static bool ValidId(const std::string& id);

  std::optional<Session> Load() const;
  // False when the file could not be written (the session then lasts this run only).
  bool Save(const Session& session) const;
  void Remove() const;
  const std::filesystem::path& path() const { return file_; }

 private:
  std::filesystem::path file_;
};

}  // namespace sdk
