/*
 * Applies each call to the in-memory maps at once, then queues a callback that has its result
 * captured. Deliver later runs the queue, so a test sees changed state before the answer arrives.
 * The mutex guards only the queue.
 */
#include "sdk/playgames/FakeGamesService.h"

#include <thread>

namespace sdk {

void FakeGamesService::Hold(std::function<void()> answer) {
  std::lock_guard lock(mutex_);
  held_.push_back(std::move(answer));
}

int FakeGamesService::pending() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(held_.size());
}

bool FakeGamesService::Busy() const { return pending() > 0; }

int FakeGamesService::Deliver() {
  std::vector<std::function<void()>> run;
  {
    std::lock_guard lock(mutex_);
    // Emptying the queue under the lock lets callbacks run without it; one that makes a new
    // request can then call Hold without deadlock, and its answer waits for the next Deliver.
    run.swap(held_);
  }
  std::thread worker([&run] {
    for (auto& f : run) f();
  });
  // Joining keeps run alive for the thread that borrows it.
  worker.join();
  return static_cast<int>(run.size());
}

void FakeGamesService::SignIn(SignedIn done) {
  bool ok = signInOk;
  signedIn_ = ok ? playerName : std::string();
  Hold([done, ok, p = signedIn_] { done(ok, p); });
}

void FakeGamesService::ReportScore(const std::string& id, long long score, Done done) {
  bool ok = !signedIn_.empty() && !id.empty();
  // The count test lets a negative first score be stored. A later lower score still reports ok.
  if (ok && (!best.count(id) || best[id] < score)) best[id] = score;
  Hold([done, ok] { done(ok); });
}

void FakeGamesService::ReportProgress(const std::string& id, double value, Done done) {
  bool ok = !signedIn_.empty() && !id.empty();
  // A report of 120 is stored as 100, and a later 30 leaves it there.
  if (ok) progress[id] = std::max(progress[id], std::min(value, 100.0));
  Hold([done, ok] { done(ok); });
}

void FakeGamesService::LoadLeaderboard(const std::string& id, Board done) {
  std::vector<LeaderboardEntry> rows;
  if (best.count(id)) rows.push_back({1, playerName, best[id]});
  Hold([done, rows] { done(true, rows); });
}

void FakeGamesService::LoadAchievements(Progress done) {
  Hold([done, p = progress, ok = !signedIn_.empty()] { done(ok, p); });
}

void FakeGamesService::OpenSave(const std::string& name, Saved done) {
  SavedGame g = saves.count(name) ? saves[name] : SavedGame{name, "", 0};
  Hold([done, g, s = saveStatus] { done(s, g); });
}

void FakeGamesService::ReadSave(const SavedGame& game, Saved done) {
  Hold([done, game, s = saveStatus] { done(s, game); });
}

void FakeGamesService::CommitSave(const SavedGame& game, const std::string& data, Saved done) {
  SavedGameStatus s = saveStatus;
  if (data.size() > kMaxSaveBytes) s = SavedGameStatus::InternalError;
  if (s == SavedGameStatus::Success) {
    SavedGame& kept = saves[game.name];
    // With clockMs at 1000, a copy stamped 5000 stays and is what the answer carries, still with
    // Success.
    if (clockMs >= kept.modifiedMs) kept = SavedGame{game.name, data, clockMs++};
  }
  Hold([done, s, kept = saves.count(game.name) ? saves[game.name] : game] { done(s, kept); });
}

}  // namespace sdk
