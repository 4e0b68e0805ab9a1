#pragma once
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// The social network's Graph as the kit server answers it, from a JSON file:
//   {"users": [{"id": "1001", "name": "Ann", "friends": ["1002", ...]}, ...],
//    "apprequests": [{"id": "r1", "from": "1002", "to": "1001", "data": "ask", "message": "..."}, ...]}
// A login hands out a random access token for a profile (a profile the file does not know is
// added with the name it logs in with); every other answer is for the token's player. Tokens
// live as long as the server. Profile pictures are generated, one colour per player. Thread-safe.
class GraphStore {
 public:
  // The file's content; false with the reason in *error when it is not a Graph document.
  bool Load(const std::filesystem::path& file, std::string* error);
  // Keeps the tokens handed out in dir/tokens.json from now on (readable by its owner only), so
  // that a login outlives a restart of the server; reads the tokens kept there before.
  void KeepTokensIn(const std::filesystem::path& dir);
  // Width and height of the generated pictures.
  void SetPictureSize(int width, int height);

  // A new token for the profile, or nullopt when the id is not a plain name.
  std::optional<nlohmann::json> Login(const std::string& id, const std::string& name);
  // The token's player id; nullopt for a token the server did not hand out.
  std::optional<std::string> PlayerOf(const std::string& token) const;
  nlohmann::json Me(const std::string& id) const;
  // The picture answer: {"data": {"url": pictureBase + "/ID.png", "width", "height"}}.
  nlohmann::json Picture(const std::string& id, const std::string& pictureBase) const;
  nlohmann::json Friends(const std::string& id) const;
  // Requests sent to the player, each sender and receiver as {"id", "name"}; a request the file
  // gives without a sender is answered without one.
  nlohmann::json AppRequests(const std::string& id) const;
  // The PNG of a player's picture; nullopt for an unknown player.
  std::optional<std::string> PicturePng(const std::string& id) const;

 private:
  nlohmann::json UserRef(const std::string& id) const;
  void SaveTokens() const;
  std::filesystem::path tokenFile_;
  mutable std::mutex mutex_;
  std::map<std::string, std::string> names_;                 // id -> name
  std::map<std::string, nlohmann::json> friends_;            // id -> array of ids
  nlohmann::json requests_ = nlohmann::json::array();
  std::map<std::string, std::string> tokens_;                // token -> id
  int pictureWidth_ = 128, pictureHeight_ = 128;
  mutable std::map<std::string, std::string> pngs_;          // id -> PNG, made on first ask
};
