#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "kit/social/CloudRecord.h"
#include "sdk/playgames/GamesService.h"

// The kit's contact with the games service: signs the player in, remembers whether that worked,
// opens the leaderboard or achievements screen (or the cloud save) once the sign-in asked for with
// that purpose succeeds, and reports scores and achievement progress. Lives on the first scene.
// The cloud save mirrors two records in saved games: the kit's record ("GameName") and the game's
// progress keys ("Progress", the preference keys named by the setting "CloudSave.progressKeys").
// Every service answer is handed to the main thread through MainThread.
class PlayGamesHandler_Vantrel : public engine::Component {
 public:
  enum class SignInType { LEADERBOARD = 0, ACHEIVMENTS = 1, CLOUD_DATA = 2, NONE = 3 };

  static inline engine::Ref<PlayGamesHandler_Vantrel> Instance;
  // Set once the cloud step has finished, successfully or not.
  bool isInitialized = false;
  // What the sign-in last asked for does after it succeeds.
  SignInType signInType = SignInType::NONE;
  // Result of the last sign-in; cleared by Logout.
  bool isSignIn = false;
  // The saved game opened last.
  std::optional<sdk::SavedGame> game;
  // The leaderboard the leaderboard screen shows (setting "PlayGamesHandler_Vantrel.leaderboardId").
  std::string leaderboardId;

  static constexpr const char* kCloudSaveName = "GameName";
  static constexpr const char* kProgressSaveName = "Progress";

  void SignIn(SignInType type);
  // The sign-in the player asks for with the sign-in button: SignIn(NONE), except that offline
  // it says why nothing happens (the start-up's own NONE sign-in stays silent).
  void SignInByPlayer();
  void Initialize(SignInType type) { SignIn(type); }
  void ProcessAuthentication(bool success);
  void OnAuthenticated(bool isSuccess, const std::string& strings);
  void Logout();
  void ReportScore(const std::string& leaderboardID, long long score);
  void ReportProgress(const std::string& achievmentID, double progress);
  void IncrementAchievement(const std::string& achievmentID, int steps);
  void OpenSavedGames(const std::string& filename);
  void OnSavedGameOpened(sdk::SavedGameStatus status, const sdk::SavedGame& opened);
  void OnSavedGameDataRead(sdk::SavedGameStatus status, const std::string& data);
  void OnSavedGameWritten(sdk::SavedGameStatus status, const sdk::SavedGame& written);

  // What the last cloud merge of the kit's record did: "none" before one, then "local", "cloud",
  // "empty" or "failed"; the same for the progress record.
  const std::string& cloudState() const { return cloudState_; }
  const std::string& progressState() const { return progressState_; }
  // A cloud sign-in was asked for and its cloud step has not finished.
  bool cloudUnderWay() const;
  // The player's best score per leaderboard and progress per achievement, as last reported or loaded.
  const std::map<std::string, long long>& bestScores() const { return best_; }
  int unlockedCount() const;
  // The screen now drawn: "none", "leaderboard" or "achievements"; what it lists.
  const std::string& onScreen() const { return onScreen_; }
  const std::vector<sdk::LeaderboardEntry>& boardRows() const { return rows_; }
  const std::map<std::string, double>& progress() const { return progress_; }
  // Achievement ids and names the service knows (setting "PlayGames.achievements").
  const std::vector<std::pair<std::string, std::string>>& achievements() const { return achievementNames_; }
  // Closes the screen on show (what "GamesClose" and the back key do).
  void CloseScreen();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  sdk::GamesService& Service();
  bool Online() const;
  void ToastOffline() const;
  void ActOn(SignInType type);
  void OpenScreen(const std::string& which);
  void DrawScreen();
  void ScreenClosed();
  void MergeAndNext(const std::string& cloudText, long long modifiedMs);
  void NextCloudRecord();
  void FinishCloud();
  void Commit(CloudRecord& record);
  void PushChanges();

  bool signInPending_ = false;
  std::vector<SignInType> waiting_;  // types asked for while a sign-in was under way
  std::vector<std::unique_ptr<CloudRecord>> records_;
  size_t cloudIndex_ = 0;
  bool cloudRunning_ = false;
  bool cloudAsked_ = false;
  std::map<std::string, sdk::SavedGame> opened_;  // saved games as last opened or committed
  std::set<std::string> committing_;
  std::string cloudState_ = "none";
  std::string progressState_ = "none";
  std::map<std::string, long long> best_;
  std::map<std::string, double> progress_;
  std::vector<std::pair<std::string, std::string>> achievementNames_;
  std::vector<std::string> leaderboardIds_;
  std::string onScreen_ = "none";
  std::vector<sdk::LeaderboardEntry> rows_;
  std::shared_ptr<struct CallMethod> backEntry_;  // the open screen's entry on the back-key stack
  float pushTimer_ = 0.0f;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The member's name ("LEADERBOARD" ...), for logs and probes.
const char* ToString(PlayGamesHandler_Vantrel::SignInType t);
