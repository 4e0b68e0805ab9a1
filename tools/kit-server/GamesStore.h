#pragma once
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// The games service's state (sign-ins, leaderboards, achievements, saved games) kept as JSON
// files in one folder, so that it survives a restart of the server. Every change is written
// beside its file and renamed over it, so a crash leaves the previous state. Thread-safe.
class GamesStore {
 public:
  // An empty folder path keeps the state in memory only (for the lifetime of the server).
  explicit GamesStore(std::filesystem::path dir);

  // Largest saved game accepted, in bytes of its data text.
  static constexpr size_t kMaxSaveBytes = 3 * 1024 * 1024;

  // Names that may reach a file name: letters, digits, '_', '-', '.', 1..64 long, no "..".
  static bool ValidName(const std::string& name);

  // Records a sign-in; the answer names the player.
  nlohmann::json SignIn(const std::string& player);
  // Every player's best score on a leaderboard, best first, ranked from 1.
  nlohmann::json Leaderboard(const std::string& id);
  // Keeps the player's best score; answers the best now kept.
  nlohmann::json SubmitScore(const std::string& id, const std::string& player, long long score);
  // The player's progress per achievement id.
  nlohmann::json Achievements(const std::string& player);
  // Raises an achievement's progress (0..100, never lowered); answers the progress now kept.
  nlohmann::json SetProgress(const std::string& player, const std::string& id, double progress);
  // A saved game {"name","data","modified"}; nullopt when the player has none of that name.
  std::optional<nlohmann::json> Save(const std::string& player, const std::string& name);
  // Commits a saved game under the policy "most recent": the copy with the later modification
  // time (milliseconds) stays. Answers the copy kept and whether the incoming one won.
  nlohmann::json Commit(const std::string& player, const std::string& name, const std::string& data, long long modified);

 private:
  nlohmann::json Load(const std::string& file);
  void Store(const std::string& file, const nlohmann::json& j);

  std::filesystem::path dir_;
  std::mutex mutex_;
  nlohmann::json memory_ = nlohmann::json::object();  // file name -> document, the state served
};
