#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace sdk {

// How a saved-game operation ended, as the games service reports it.
enum class SavedGameStatus { Success, TimeoutError, AuthenticationError, InternalError };
// The status's name, for logs.
const char* ToString(SavedGameStatus s);

// A saved game as opened: its name, the bytes last committed and when (milliseconds since the
// epoch; 0 for a saved game that was never committed).
struct SavedGame {
  std::string name;
  std::string data;
  long long modifiedMs = 0;
};

// One row of a leaderboard.
struct LeaderboardEntry {
  int rank = 0;
  std::string player;
  long long score = 0;
};

// The games service as the kit sees it: sign-in, leaderboards, achievements and saved games.
// Every answer arrives on the service's own thread, never on the caller's, as the real service's
// would; the kit hands them to the main thread itself. Calls are made from the main thread.
class GamesService {
 public:
  using SignedIn = std::function<void(bool ok, const std::string& player)>;
  using Done = std::function<void(bool ok)>;
  using Board = std::function<void(bool ok, const std::vector<LeaderboardEntry>& entries)>;
  using Progress = std::function<void(bool ok, const std::map<std::string, double>& progress)>;
  using Saved = std::function<void(SavedGameStatus status, const SavedGame& game)>;

  // Largest saved game read or committed, in bytes.
  static constexpr size_t kMaxSaveBytes = 3 * 1024 * 1024;

  virtual ~GamesService() = default;
  // Signs in without asking (the player's earlier consent stands).
  virtual void SignIn(SignedIn done) = 0;
  // Reports a score; the service keeps each player's best.
  virtual void ReportScore(const std::string& leaderboardId, long long score, Done done) = 0;
  // Reports achievement progress, 0..100 (100 unlocks); progress is never lowered.
  virtual void ReportProgress(const std::string& achievementId, double progress, Done done) = 0;
  virtual void LoadLeaderboard(const std::string& leaderboardId, Board done) = 0;
  virtual void LoadAchievements(Progress done) = 0;
  // Opens a saved game by name (an unknown name opens empty), resolving conflicts in favour of
  // the most recently modified copy.
  virtual void OpenSave(const std::string& name, Saved done) = 0;
  // The bytes of an opened saved game.
  virtual void ReadSave(const SavedGame& game, Saved done) = 0;
  // Commits new bytes to an opened saved game; the answer carries the copy the service kept.
  virtual void CommitSave(const SavedGame& game, const std::string& data, Saved done) = 0;
  // The signed-in player; empty before a sign-in succeeded.
  virtual std::string player() const = 0;
  // True while an answer is still to come (headless runs pace frames to real time then).
  virtual bool Busy() const = 0;
};

}  // namespace sdk
