#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Coroutine.h"
#include "sdk/ads/AdWorker.h"
#include "sdk/playgames/GamesService.h"

namespace engine {
class Component;
}

namespace sdk {

// The desktop games service: talks to a games server over HTTP (tools/kit-server's /games
// routes). Requests run as step sequences of `owner` (they end with it); each answer is handed
// to the service's own thread after the configured latency, as the real service's would be.
class HttpGamesService : public GamesService {
 public:
  struct Config {
    std::string url;                 // the server's games address, e.g. http://127.0.0.1:8750/games
    std::string playerId;            // who signs in
    std::string signIn = "success";  // "success", or anything else for a refused sign-in
    double latency = 0.2;            // seconds before each answer
    double timeout = 10.0;           // seconds for each request
  };
  // From the settings "PlayGames.*"; the player defaults to the desktop user's name.
  static Config FromSettings();
  // The desktop user's name reduced to letters, digits, '_', '-' and '.' ("player" when none).
  static std::string DesktopPlayer();

  HttpGamesService(engine::Component& owner, Config config);

  void SignIn(SignedIn done) override;
  void ReportScore(const std::string& leaderboardId, long long score, Done done) override;
  void ReportProgress(const std::string& achievementId, double progress, Done done) override;
  void LoadLeaderboard(const std::string& leaderboardId, Board done) override;
  void LoadAchievements(Progress done) override;
  void OpenSave(const std::string& name, Saved done) override;
  void ReadSave(const SavedGame& game, Saved done) override;
  void CommitSave(const SavedGame& game, const std::string& data, Saved done) override;
  std::string player() const override;
  bool Busy() const override { return inFlight_ > 0 || worker_.Pending() > 0; }

 private:
  // What a request ended with: the answer's object when it was a 2xx JSON object.
  struct Reply {
    bool ok = false;
    SavedGameStatus status = SavedGameStatus::InternalError;
    nlohmann::json body;
  };
  using Then = std::function<void(const Reply&)>;
  void Send(const std::string& path, const nlohmann::json* post, Then then);
  engine::Co Request(std::string url, std::string post, bool isPost, Then then);
  // Runs `answer` on the service's thread after the latency.
  void Answer(std::function<void()> answer);
  static SavedGame GameFrom(const std::string& name, const nlohmann::json& j, SavedGameStatus& status);

  engine::Component& owner_;
  Config config_;
  AdWorker worker_;
  std::atomic<int> inFlight_{0};
  mutable std::mutex mutex_;
  std::string player_;
};

}  // namespace sdk
