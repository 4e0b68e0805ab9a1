#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "sdk/playgames/GamesService.h"

namespace sdk {

// A games service for unit tests: state in memory, behaviour scripted through its public fields,
// answers held until Deliver() runs them on another thread (so tests choose the order of events).
class FakeGamesService : public GamesService {
 public:
  bool signInOk = true;
  std::string playerName = "tester";
  // Status of the next saved-game operations (open, read and commit alike).
  SavedGameStatus saveStatus = SavedGameStatus::Success;
  std::map<std::string, SavedGame> saves;
  std::map<std::string, long long> best;
  std::map<std::string, double> progress;
  long long clockMs = 1000;  // modification time of the next commit

  void SignIn(SignedIn done) override;
  void ReportScore(const std::string& leaderboardId, long long score, Done done) override;
  void ReportProgress(const std::string& achievementId, double value, Done done) override;
  void LoadLeaderboard(const std::string& leaderboardId, Board done) override;
  void LoadAchievements(Progress done) override;
  void OpenSave(const std::string& name, Saved done) override;
  void ReadSave(const SavedGame& game, Saved done) override;
  void CommitSave(const SavedGame& game, const std::string& data, Saved done) override;
  std::string player() const override { return signedIn_; }
  bool Busy() const override;

  // Runs every held answer, in order, on a thread of its own; returns how many ran.
  int Deliver();
  int pending() const;

 private:
  void Hold(std::function<void()> answer);
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> held_;
  std::string signedIn_;
};

}  // namespace sdk
