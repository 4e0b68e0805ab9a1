/*
 * Drives three flows over an asynchronous games service: sign-in, the two list screens and the
 * cloud merge. SignIn sends one request at a time, and OnAuthenticated then acts on its purpose
 * and on those queued meanwhile. The merge walks records_ in order, from OpenSavedGames through
 * reading and MergeAndNext to NextCloudRecord, until FinishCloud sets isInitialized. After that,
 * Update mirrors local changes through Commit about once a second. Answers come back through
 * MainThread::AnswerFor with the handler as an argument, so the callbacks hold no this of their
 * own.
 */
#include "kit/social/PlayGamesHandler_Vantrel.h"

#include <algorithm>
#include <chrono>

#include "engine/automation/Probes.h"
#include "engine/core/JsonBinding.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Network.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "kit/core/MainThread.h"
#include "kit/core/PluginManager.h"
#include "kit/core/StackManager.h"
#include "kit/core/VantrelLibHandler_Vantrel.h"
#include "kit/social/GameDataHandler.h"
#include "sdk/playgames/GamesScreen.h"
#include "sdk/playgames/GamesServices.h"

using engine::Log;
using engine::Settings;
using Type = PlayGamesHandler_Vantrel::SignInType;

const char* ToString(Type t) {
  switch (t) {
    case Type::LEADERBOARD: return "LEADERBOARD";
    case Type::ACHEIVMENTS: return "ACHEIVMENTS";
    case Type::CLOUD_DATA: return "CLOUD_DATA";
    case Type::NONE: return "NONE";
  }
  return "NONE";
}

namespace {

constexpr float kPushInterval = 1.0f;  // real seconds between checks for local changes to mirror

// Wall-clock milliseconds since the epoch, not a steady clock, so the value keeps its meaning from
// one run to the next.
long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The kit's record ("GameName"), as the live record of GameDataHandler.
CloudRecord::Access GameDataAccess() {
  // Both the live record and incoming text pass through this serialiser, so two copies with the
  // same content compare equal whatever their original spacing or key order.
  auto text = [](const ::GameData& g) { return engine::ToJson(g).dump(); };
  return {
      [text] {
        // Without a handler or a loaded record, the live text is that of a default record.
        auto* h = GameDataHandler::Instance.get();
        return h && h->GameData ? text(*h->GameData) : text(::GameData());
      },
      [text] { return text(::GameData()); },
      [text](const std::string& t) -> std::optional<std::string> {
        // The size is checked before parsing, so oversized text is refused without the cost of a
        // parse and ends up as nullopt, just like malformed text.
        auto parsed = t.size() <= GameDataHandler::kMaxFileBytes ? engine::ParseJson<::GameData>(t) : std::nullopt;
        return parsed ? std::optional(text(*parsed)) : std::nullopt;
      },
      [](const std::string& t) {
        auto* h = GameDataHandler::Instance.get();
        if (!h) return;
        h->GameData = engine::ParseJson<::GameData>(t);
        h->CheckInItSave();
      }};
}

// The game's progress keys ("Progress"): preference keys with their defaults, from the settings.
CloudRecord::Access ProgressAccess() {
  // Read once and captured by value in the functions below, so a later change of the setting does
  // not alter which keys this record covers.
  nlohmann::json keys = Settings::Get("CloudSave.progressKeys");
  if (!keys.is_object()) keys = nlohmann::json::object();
  auto local = [keys] {
    nlohmann::json j = nlohmann::json::object();
    auto& prefs = engine::Preferences::Instance();
    // The type of the default picks the preference call: an integer default reads an integer,
    // anything else reads a string.
    for (const auto& [key, def] : keys.items())
      j[key] = def.is_number_integer() ? nlohmann::json(prefs.GetInt(key, def.get<int>()))
                                       : nlohmann::json(prefs.GetString(key, def.is_string() ? def.get<std::string>() : ""));
    return j.dump();
  };
  return {local, [keys] { return keys.dump(); },
          [keys](const std::string& t) -> std::optional<std::string> {
            if (t.size() > GameDataHandler::kMaxFileBytes) return std::nullopt;
            // With exceptions off, malformed text gives a discarded value, which fails the
            // is_object test below instead of throwing.
            nlohmann::json in = nlohmann::json::parse(t, nullptr, false);
            if (!in.is_object()) return std::nullopt;
            nlohmann::json out = nlohmann::json::object();
            // Builds the result from the configured keys alone: a missing key takes its default,
            // an unknown one is dropped, and a wrong type refuses the whole record. With keys
            // {"a":0,"b":""}, the text {"a":5,"z":1} becomes {"a":5,"b":""}. Comparing the long
            // long and int readings also refuses numbers beyond int: 3000000000 would narrow to
            // -1294967296, so the two differ.
            for (const auto& [key, def] : keys.items()) {
              auto it = in.find(key);
              if (it == in.end()) out[key] = def;
              else if ((def.is_number_integer() && it->is_number_integer() && it->get<long long>() == it->get<int>()) ||
                       (def.is_string() && it->is_string()))
                out[key] = *it;
              else
                return std::nullopt;
            }
            return out.dump();
          },
          [keys](const std::string& t) {
            nlohmann::json j = nlohmann::json::parse(t, nullptr, false);
            auto& prefs = engine::Preferences::Instance();
            for (const auto& [key, def] : keys.items()) {
              // A key absent from the text leaves its preference as it was.
              if (!j.contains(key)) continue;
              if (def.is_number_integer()) prefs.SetInt(key, j[key].get<int>());
              else prefs.SetString(key, j[key].get<std::string>());
            }
          }};
}

}  // namespace

void PlayGamesHandler_Vantrel::Awake() {
  // The first handler to wake keeps the role; OnDestroy clears Instance only if it still points to
  // the handler being destroyed.
  if (!Instance) Instance = this;
  leaderboardId = Settings::GetString("PlayGamesHandler_Vantrel.leaderboardId");
  nlohmann::json names = Settings::Get("PlayGames.achievements");
  // An achievement whose configured name is not a string is shown under its id.
  if (names.is_object())
    for (const auto& [id, name] : names.items()) achievementNames_.emplace_back(id, name.is_string() ? name.get<std::string>() : id);
  nlohmann::json boards = Settings::Get("PlayGames.leaderboards");
  if (boards.is_array())
    for (const auto& id : boards)
      if (id.is_string()) leaderboardIds_.push_back(id);
  // The player's best per configured leaderboard, as the service last answered it.
  for (const std::string& id : leaderboardIds_)
    engine::Probes::RegisterField("PlayGames.bestScore." + id, [id] {
      // Goes through Instance when the probe is read instead of capturing this, since the probe
      // can outlive the handler. No handler gives an empty string; a board without a score gives
      // 0.
      auto* g = Instance.get();
      if (!g) return std::string();
      auto it = g->best_.find(id);
      return std::to_string(it == g->best_.end() ? 0 : it->second);
    });
  // The order matters: the cloud step starts with the kit's record and cloudIndex_ counts through
  // this vector, so the progress record comes second.
  records_.push_back(std::make_unique<CloudRecord>(kCloudSaveName, GameDataAccess()));
  records_.push_back(std::make_unique<CloudRecord>(kProgressSaveName, ProgressAccess()));
}

void PlayGamesHandler_Vantrel::OnDestroy() {
  *alive_ = false;
  // The flag above tells a screen callback still held elsewhere that this handler is gone.
  if (Instance == this) Instance = nullptr;
}

sdk::GamesService& PlayGamesHandler_Vantrel::Service() { return sdk::GamesServices::Get(*this); }

bool PlayGamesHandler_Vantrel::Online() const {
  // Both sources must agree: the plugin manager's own flag and the engine's reachability check.
  // Without a plugin manager the answer is offline.
  return PluginManager::Instance && PluginManager::Instance->isInternetAvailable && engine::Network::IsReachable();
}

void PlayGamesHandler_Vantrel::ToastOffline() const {
  if (PluginManager::Instance) PluginManager::Instance->ShowToast("Internet Not Available");
}

void PlayGamesHandler_Vantrel::SignIn(SignInType type) {
  if (!Online()) {
    if (type != SignInType::NONE) ToastOffline();
    return;
  }
  // Noted before the pending check, so a cloud request that merely joins the queue still gets its
  // cloud step ended if the sign-in under way fails.
  if (type == SignInType::CLOUD_DATA) cloudAsked_ = true;
  // One sign-in at a time: what a second one asks for is done when the first one answers, so
  // it never changes what the first one's success does.
  if (signInPending_) {
    waiting_.push_back(type);
    return;
  }
  signInType = type;
  signInPending_ = true;
  // The service's message is dropped here; only the success flag goes on.
  auto answer = [](PlayGamesHandler_Vantrel& h, bool ok, const std::string&) { h.ProcessAuthentication(ok); };
  Service().SignIn(MainThread::AnswerFor<bool, std::string>(this, answer));
}

void PlayGamesHandler_Vantrel::SignInByPlayer() {
  if (!Online()) return ToastOffline();
  SignIn(SignInType::NONE);
}

void PlayGamesHandler_Vantrel::ProcessAuthentication(bool success) { OnAuthenticated(success, ""); }

void PlayGamesHandler_Vantrel::OnAuthenticated(bool isSuccess, const std::string& strings) {
  // Lowered before anything reacts to the answer; a sign-in asked for further down would otherwise
  // wait in the queue for an answer that has already come.
  signInPending_ = false;
  isSignIn = isSuccess;
  if (PluginManager::Instance) PluginManager::Instance->OnSignIn(isSuccess);
  Log::Error(std::string("Authentication::::") + (isSuccess ? "True" : "False") + strings);
  // The queue is copied and emptied before the result is looked at, so requests that waited on a
  // failed sign-in are dropped, not carried over to the next one.
  std::vector<SignInType> types{signInType};
  types.insert(types.end(), waiting_.begin(), waiting_.end());
  waiting_.clear();
  if (!isSuccess) {
    // The start-up may be waiting for the cloud step: it ends here, with the local records.
    if (cloudAsked_) {
      cloudState_ = "failed";
      FinishCloud();
    }
    return;
  }
  std::vector<SignInType> done;
  for (SignInType t : types) {
    // Each purpose is acted on once, in the order asked. LEADERBOARD with CLOUD_DATA and
    // LEADERBOARD waiting opens the leaderboard, then starts the cloud step, and skips the repeat.
    if (std::find(done.begin(), done.end(), t) != done.end()) continue;
    done.push_back(t);
    ActOn(t);
  }
}

void PlayGamesHandler_Vantrel::ActOn(SignInType type) {
  switch (type) {
    case SignInType::LEADERBOARD: OpenScreen("leaderboard"); break;
    case SignInType::ACHEIVMENTS: OpenScreen("achievements"); break;
    case SignInType::CLOUD_DATA:
      // Opens the first record only; NextCloudRecord leads on to the progress record.
      OpenSavedGames(kCloudSaveName);
      Log::Error("Login Success");
      break;
    case SignInType::NONE: break;
  }
}

void PlayGamesHandler_Vantrel::Logout() {
  // Lowering the flag is what stops ReportScore, ReportProgress and PushChanges; the service
  // itself gets no call here.
  isSignIn = false;
  if (PluginManager::Instance) PluginManager::Instance->OnSignOut(false);
}

void PlayGamesHandler_Vantrel::ReportScore(const std::string& leaderboardID, long long score) {
  if (!Online() || !isSignIn) return;
  // Ids outside the setting "PlayGames.leaderboards" are logged and never sent.
  if (std::find(leaderboardIds_.begin(), leaderboardIds_.end(), leaderboardID) == leaderboardIds_.end()) {
    Log::Error("Play Games: score for unknown leaderboard '" + leaderboardID + "' not reported");
    return;
  }
  auto answer = [leaderboardID, score](PlayGamesHandler_Vantrel& h, bool ok) {
    // The best score moves once the service has accepted the report, and only upwards: with 500
    // held, an accepted 300 changes nothing. The count test lets a first score in even when it is
    // zero or negative.
    if (ok && (!h.best_.count(leaderboardID) || h.best_[leaderboardID] < score)) h.best_[leaderboardID] = score;
  };
  Service().ReportScore(leaderboardID, score, MainThread::AnswerFor<bool>(this, answer));
}

void PlayGamesHandler_Vantrel::ReportProgress(const std::string& achievmentID, double progress) {
  if (!Online() || !isSignIn) return;
  bool known = std::any_of(achievementNames_.begin(), achievementNames_.end(), [&](const auto& a) { return a.first == achievmentID; });
  if (!known) {
    Log::Error("Play Games: progress for unknown achievement '" + achievmentID + "' not reported");
    return;
  }
  auto answer = [achievmentID, progress](PlayGamesHandler_Vantrel& h, bool ok) {
    // Progress is capped at 100 and never falls: with 60 held, an accepted 40 leaves 60 and an
    // accepted 130 gives 100.
    if (ok) h.progress_[achievmentID] = std::max(h.progress_[achievmentID], std::min(progress, 100.0));
  };
  Service().ReportProgress(achievmentID, progress, MainThread::AnswerFor<bool>(this, answer));
}

void PlayGamesHandler_Vantrel::IncrementAchievement(const std::string& achievmentID, int steps) {
  // Steps are added as percentage points to the progress held: 40 with 25 steps reports 65. An
  // achievement with no entry starts from 0.
  auto it = progress_.find(achievmentID);
  ReportProgress(achievmentID, (it == progress_.end() ? 0.0 : it->second) + steps);
}

int PlayGamesHandler_Vantrel::unlockedCount() const {
  return static_cast<int>(std::count_if(progress_.begin(), progress_.end(), [](const auto& p) { return p.second >= 100.0; }));
}

// ---- Screens ----

void PlayGamesHandler_Vantrel::OpenScreen(const std::string& which) {
  const bool board = which == "leaderboard";
  // Pushed only when no screen is open, so going straight from one screen to the other keeps a
  // single back-key entry. The entry reaches the handler through Instance, as the stack may hold
  // it longer than the handler lives.
  if (onScreen_ == "none" && VantrelLibHandler_Vantrel::Instance && VantrelLibHandler_Vantrel::Instance->StackManager) {
    backEntry_ = std::make_shared<CallMethod>();
    backEntry_->fun = [] {
      if (Instance) Instance->CloseScreen();
    };
    VantrelLibHandler_Vantrel::Instance->StackManager->Push(backEntry_);
  }
  // Must be set before DrawScreen, which picks its table by this name.
  onScreen_ = which;
  // The screen keeps the close callback and may call it after this handler is gone. The weak
  // pointer then fails to lock, or the flag reads false, and nothing is touched.
  std::weak_ptr<bool> alive = alive_;
  sdk::GamesScreen::Get().Show(board ? "Leaderboard" : "Achievements",
                               board ? std::vector<std::string>{"Rank", "Player", "Score"}
                                     : std::vector<std::string>{"Achievement", "State", "Progress"},
                               {}, [alive] {
                                 if (auto a = alive.lock(); a && *a && Instance) Instance->ScreenClosed();
                               });
  // Shows the rows held from the last load at once; the answer below replaces them and draws
  // again.
  DrawScreen();
  if (board) {
    auto answer = [](PlayGamesHandler_Vantrel& h, bool ok, const std::vector<sdk::LeaderboardEntry>& rows) {
      // A failed load keeps the previous rows on show.
      if (!ok) return;
      h.rows_ = rows;
      // The player's own row is found by name, and its score replaces the best one held, even when
      // it is lower.
      std::string me = h.Service().player();
      for (const auto& r : rows)
        if (r.player == me) h.best_[h.leaderboardId] = r.score;
      h.DrawScreen();
    };
    Service().LoadLeaderboard(leaderboardId, MainThread::AnswerFor<bool, std::vector<sdk::LeaderboardEntry>>(this, answer));
  } else {
    auto answer = [](PlayGamesHandler_Vantrel& h, bool ok, const std::map<std::string, double>& progress) {
      if (!ok) return;
      // The service's map replaces the held one whole, including progress recorded here from
      // earlier reports.
      h.progress_ = progress;
      h.DrawScreen();
    };
    Service().LoadAchievements(MainThread::AnswerFor<bool, std::map<std::string, double>>(this, answer));
  }
}

void PlayGamesHandler_Vantrel::DrawScreen() {
  std::vector<std::vector<std::string>> table;
  if (onScreen_ == "leaderboard") {
    for (const auto& r : rows_) table.push_back({std::to_string(r.rank), r.player, std::to_string(r.score)});
  } else if (onScreen_ == "achievements") {
    // Goes through the configured achievements, not the loaded progress, so one without progress
    // still gets a row, "Locked" at "0 %". The percentage is cut, not rounded: 99.9 shows as
    // "Locked" and "99 %".
    for (const auto& [id, name] : achievementNames_) {
      auto it = progress_.find(id);
      double p = it == progress_.end() ? 0.0 : it->second;
      table.push_back({name, p >= 100.0 ? "Unlocked" : "Locked", std::to_string(static_cast<int>(p)) + " %"});
    }
  } else {
    // An answer that arrives after the screen has closed ends here. If the other screen has been
    // opened meanwhile, the late answer simply redraws that one.
    return;
  }
  sdk::GamesScreen::Get().SetRows(table);
}

// Asks the screen to close; the state is tidied in ScreenClosed, the callback given to Show, so a
// close that starts in the screen itself takes the same path.
void PlayGamesHandler_Vantrel::CloseScreen() { sdk::GamesScreen::Get().Close(); }

void PlayGamesHandler_Vantrel::ScreenClosed() {
  onScreen_ = "none";
  // Taken off the stack when the screen closes, so that the next back key does not act on a screen
  // that is gone.
  if (backEntry_ && VantrelLibHandler_Vantrel::Instance && VantrelLibHandler_Vantrel::Instance->StackManager)
    VantrelLibHandler_Vantrel::Instance->StackManager->Remove(backEntry_);
  backEntry_.reset();
}

// ---- Cloud save: the kit's record, then the game's progress ----

bool PlayGamesHandler_Vantrel::cloudUnderWay() const { return cloudAsked_ && !isInitialized; }

void PlayGamesHandler_Vantrel::OpenSavedGames(const std::string& filename) {
  auto it = std::find_if(records_.begin(), records_.end(), [&](const auto& r) { return r->name() == filename; });
  if (it == records_.end()) return;
  // While a walk is under way, a request for any record but the current one is ignored.
  // NextCloudRecord passes because it moves cloudIndex_ before calling; a new request for
  // "GameName" while "Progress" is being merged does not restart the walk.
  if (cloudRunning_ && static_cast<size_t>(it - records_.begin()) != cloudIndex_) return;
  cloudRunning_ = true;
  cloudIndex_ = static_cast<size_t>(it - records_.begin());
  auto answer = [](PlayGamesHandler_Vantrel& h, sdk::SavedGameStatus s, const sdk::SavedGame& g) { h.OnSavedGameOpened(s, g); };
  Service().OpenSave(filename, MainThread::AnswerFor<sdk::SavedGameStatus, sdk::SavedGame>(this, answer));
}

void PlayGamesHandler_Vantrel::OnSavedGameOpened(sdk::SavedGameStatus status, const sdk::SavedGame& opened) {
  if (status != sdk::SavedGameStatus::Success) {
    Log::Error("Play Games: saved game " + opened.name + " not opened: " + sdk::ToString(status));
    cloudState_ = "failed";
    // A failure ends the whole walk: the records after this one are not opened, and the start-up
    // is released.
    return FinishCloud();
  }
  game = opened;
  // Kept by name as the target for later commits, while game holds just the latest one opened.
  opened_[opened.name] = opened;
  auto answer = [](PlayGamesHandler_Vantrel& h, sdk::SavedGameStatus s, const sdk::SavedGame& g) { h.OnSavedGameDataRead(s, g.data); };
  Service().ReadSave(opened, MainThread::AnswerFor<sdk::SavedGameStatus, sdk::SavedGame>(this, answer));
}

void PlayGamesHandler_Vantrel::OnSavedGameDataRead(sdk::SavedGameStatus status, const std::string& data) {
  if (status != sdk::SavedGameStatus::Success) {
    Log::Error(std::string("Play Games: saved game not read: ") + sdk::ToString(status));
    cloudState_ = "failed";
    return FinishCloud();
  }
  // The read answer passes on the data alone, so the modification time comes from the saved game
  // stored when it was opened.
  MergeAndNext(data, game ? game->modifiedMs : 0);
}

void PlayGamesHandler_Vantrel::MergeAndNext(const std::string& cloudText, long long modifiedMs) {
  CloudRecord& record = *records_[cloudIndex_];
  // Decided before anything is changed, as Apply below may replace the local text that the
  // decision rests on.
  CloudRecord::Decision d = record.Decide(cloudText, modifiedMs);
  // Text that is present but has no canonical form is damaged; an empty saved game is merely new
  // and is not reported.
  const bool damaged = !cloudText.empty() && record.Canonical(cloudText).empty();
  if (damaged) {
    Log::Error("Play Games: saved game " + record.name() + " is unreadable or too large; treated as empty and kept");
  }
  if (record.name() == kCloudSaveName) {
    const std::string local = record.localText();
    switch (d.outcome) {
      case CloudRecord::Outcome::empty: Log::Error("Local Data::::New Data"); Log::Error("Cloud Data::::New Data"); break;
      case CloudRecord::Outcome::cloud: Log::Error("Cloud Data::::" + cloudText); break;
      case CloudRecord::Outcome::local:
        Log::Error("Local Data::::" + local);
        if (!cloudText.empty()) Log::Error("Cloud Data::::" + cloudText);
        break;
      case CloudRecord::Outcome::failed: break;
    }
    cloudState_ = CloudRecord::ToString(d.outcome);
  } else {
    progressState_ = CloudRecord::ToString(d.outcome);
  }
  // Apply comes before Commit, which reads the record's local text: the upload must hold the
  // merged state. The walk moves on without waiting for the commit's answer.
  record.Apply(d, cloudText);
  if (d.writeCloud) Commit(record);
  if (GameDataHandler::Instance && record.name() == kCloudSaveName) GameDataHandler::Instance->CheckInItSave();
  NextCloudRecord();
}

void PlayGamesHandler_Vantrel::NextCloudRecord() {
  // The index moves first, then is tested. With two records, 0 becomes 1 and opens "Progress";
  // then 1 becomes 2 and the step finishes.
  if (++cloudIndex_ >= records_.size()) return FinishCloud();
  OpenSavedGames(records_[cloudIndex_]->name());
}

void PlayGamesHandler_Vantrel::FinishCloud() {
  // Every end of the cloud step, failed or not, comes through here. Clearing this flag and setting
  // isInitialized opens the way for PushChanges, and the plugin manager is told last, when the
  // state is already settled.
  cloudRunning_ = false;
  cloudIndex_ = 0;
  isInitialized = true;
  if (PluginManager::Instance) PluginManager::Instance->OnCloudSaveDone();
}

void PlayGamesHandler_Vantrel::Commit(CloudRecord& record) {
  const std::string name = record.name();
  // One commit per record at a time; a call made while another is under way returns without
  // sending anything.
  if (committing_.count(name)) return;
  committing_.insert(name);
  // A snapshot of what is sent, captured by the answer, so the comparison there holds even if the
  // player changes the record in the meantime.
  const std::string text = record.localText();
  auto it = opened_.find(name);
  // A record not opened in this run is committed under its name alone, with empty data and time 0.
  sdk::SavedGame target = it == opened_.end() ? sdk::SavedGame{name, "", 0} : it->second;
  auto answer = [text](PlayGamesHandler_Vantrel& h, sdk::SavedGameStatus s, const sdk::SavedGame& kept) {
    // Released on failure as well, or the record could not be committed again. This relies on the
    // answer carrying the record's name.
    h.committing_.erase(kept.name);
    if (s == sdk::SavedGameStatus::Success) {
      // The next commit must start from the version the service now holds, not from the one first
      // opened.
      h.opened_[kept.name] = kept;
      for (auto& r : h.records_)
        if (r->name() == kept.name) {
          // A more recent commit from elsewhere won: that copy is the record now.
          if (kept.data == text) r->SetBase(text);
          else r->Adopt(kept.data);
        }
    }
    h.OnSavedGameWritten(s, kept);
  };
  Service().CommitSave(target, text, MainThread::AnswerFor<sdk::SavedGameStatus, sdk::SavedGame>(this, answer));
}

void PlayGamesHandler_Vantrel::OnSavedGameWritten(sdk::SavedGameStatus status, const sdk::SavedGame& written) {
  // A failed write is only logged; the answer in Commit has left the record's base and its opened
  // copy as they were.
  if (status != sdk::SavedGameStatus::Success)
    Log::Warning("Play Games: saved game " + written.name + " not written: " + sdk::ToString(status));
}

// Mirrors each local change of a record once the merge has run, so that the cloud holds the
// most recent copy; a blank record never goes over a saved game that could not be read.
void PlayGamesHandler_Vantrel::PushChanges() {
  const bool canPush = isSignIn && isInitialized && !cloudRunning_ && Online();
  // NoteLocalChange stands first in the condition so that a change is noted with its time even
  // while pushing is barred, such as offline or before the merge has finished.
  for (auto& r : records_)
    if (r->NoteLocalChange(NowMs()) && canPush && !r->IsBlank()) Commit(*r);
}

void PlayGamesHandler_Vantrel::Update() {
  // Unscaled time keeps the mirroring going when the game's time scale is slowed or stopped.
  pushTimer_ += engine::Time::unscaledDeltaTime();
  if (pushTimer_ < kPushInterval) return;
  // Reset to zero without carrying over the excess, so a frame of 3.2 seconds leads to one check,
  // not three.
  pushTimer_ = 0.0f;
  PushChanges();
}
