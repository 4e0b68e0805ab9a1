/*
 * Drives the start-up and the ad requests from one component that outlives scene changes, and
 * forwards toasts, dialogs, sign-in, page reports and banners to handler singletons. Start-up runs
 * from the connection check over the server data and the version check to an optional wait for the
 * cloud save, then the house ad's decision, and leaves the first scene once. Interstitial and
 * rewarded requests share one path through an AdLane: a failed entry moves on to the next, and a
 * full round of failures waits before the next round. A rewarded show stays open from ShowRewarded
 * until one of three outcome hooks closes it.
 */
#include "kit/core/PluginManager.h"

#include "kit/social/FacebookHandler_Vantrel.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/HttpSystem.h"
#include "engine/platform/Network.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "engine/platform/WebAddress.h"
#include "engine/platform/WebFetch.h"
#include "kit/core/AdRotation.h"
#include "kit/core/BridgeManager_Vantrel.h"
#include "kit/core/MainThread.h"
#include "kit/core/NativeDialogType.h"
#include "kit/core/GameConstants_Vantrel.h"
#include "kit/core/InternetHandler.h"
#include "kit/core/ServerDataHandler.h"
#include "kit/social/LoginHandler.h"
#include "kit/core/ToastPopupScript.h"
#include "kit/core/VantrelLibHandler_Vantrel.h"
#include "kit/social/GameDataHandler.h"
#include "kit/social/PlayGamesHandler_Vantrel.h"
#include "kit/houseads/GifAdLoadingHandler.h"
#include "kit/houseads/GifAdShowingHandler.h"
#include "kit/houseads/MenuAdHandler_Vantrel.h"
#include "kit/houseads/VantrelAdHandler_Vantrel.h"
#include "sdk/native/WebLinks.h"

using engine::Settings;

namespace {

// A decimal integer, the whole text; what int.Parse accepts for the time server's pieces.
std::optional<int> Integer(std::string_view s) {
  int v = 0;
  if (s.empty()) return std::nullopt;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // Success needs the parse to stop at the last character: "08" gives 8, while "8x", "+8" and a
  // number too large for int give nullopt.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

// Returns views into s, so the text behind s must outlive the result. Empty pieces are kept:
// "1--2" split at '-' gives three pieces and an empty text gives one, which lets callers test for
// an exact count.
std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  size_t start = 0;
  // i runs up to and including s.size(), so the end of the text acts as a last separator and the
  // final piece needs no code after the loop.
  for (size_t i = 0; i <= s.size(); ++i)
    if (i == s.size() || s[i] == sep) {
      out.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool Contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

// Language-table keys of the toasts for a link that did not open.
constexpr const char* kNoBrowserToast = "No Web Browser Available";
constexpr const char* kLinkRefusedToast = "Link Not Available";

}  // namespace

void PluginManager::Awake() {
  // The first component to wake becomes Instance; a later one leaves it in place and, by the check
  // further down, does not subscribe to the link event either.
  if (!Instance) Instance = this;
  // Kept so that LeaveFirstSceneOnce can tell later whether the game is still in the scene it
  // started in.
  firstScene_ = engine::Engine::Get().scenes().activeSceneName();
  engine::Engine::Get().DontDestroyOnLoad(gameObject());
  // Settings override the fields; the present value of each field is passed along as the fallback.
  CommonDataURL = Settings::GetString("PluginManager.CommonDataURL", CommonDataURL);
  BaseDataURL = Settings::GetString("PluginManager.BaseDataURL", BaseDataURL);
  isPotraitGame = Settings::GetBool("PluginManager.isPotraitGame", isPotraitGame);
  NextScene = Settings::GetString("PluginManager.NextScene", NextScene);
  std::string placement = Settings::GetString("PluginManager.RewardPlacement", ToString(RewardPlacement));
  auto reward = RewardTypeFromName(placement);
  // An unknown name ends Awake with an exception here, at start-up, instead of surfacing later
  // when a reward is due.
  if (!reward) throw engine::ContentError("settings PluginManager.RewardPlacement: unknown reward type '" + placement + "'");
  RewardPlacement = *reward;
  // Every link of the kit and the game ends in the application's opener; one that did not open
  // tells the player why instead of doing nothing.
  if (Instance == this)
    notOpenedId_ = engine::Application::urlNotOpened().Subscribe([](const std::string&, engine::Application::OpenFailure why) {
      if (Instance) Instance->ShowToast(why == engine::Application::OpenFailure::noOpener ? kNoBrowserToast : kLinkRefusedToast);
    });
}

void PluginManager::OnDestroy() {
  engine::Application::urlNotOpened().Unsubscribe(notOpenedId_);
  // Only the registered component clears Instance, so destroying a duplicate leaves the live one
  // reachable.
  if (Instance == this) Instance = nullptr;
}

void PluginManager::Start() {
  // The toast panel is found by its path once every object of the first scene exists.
  std::string panel = Settings::GetString("PluginManager.toastPopUp");
  // An empty setting is a valid choice and stays silent, while a path that finds nothing is
  // logged. Both leave toastPopUp null, which is what sends ShowToast to the native toast.
  toastPopUp = panel.empty() ? nullptr : engine::Engine::Get().Find(panel);
  if (!panel.empty() && !toastPopUp) engine::Log::Error("PluginManager: toast panel '" + panel + "' not found; toasts go native");
  if (!InternetHandler::Instance) {
    engine::Log::Error("PluginManager: no InternetHandler; starting offline");
    // The start-up still has to run to its end without a checker, so the offline branch is entered
    // directly.
    OnInternetChecked(false);
    return;
  }
  // The answer comes later; through the Ref the callback notices when this component was destroyed
  // in the meantime.
  engine::Ref<PluginManager> self(this);
  StartCoroutine(InternetHandler::Instance->CheckInternetConnection([self](bool connected) {
    if (PluginManager* pm = self.get()) pm->OnInternetChecked(connected);
  }));
}

// Counts up in game seconds. OnServerDataLoaded sets it to the configured AdToAdDelay, so after
// loading it starts from the full delay and not from 0.
void PluginManager::Update() { lastShown += engine::Time::deltaTime(); }

void PluginManager::OnInternetChecked(bool isConnected) {
  // Must be set before HitServer starts, because that coroutine reads it to choose between the
  // time server and the device clock.
  isInternetAvailable = isConnected;
  StartCoroutine(HitServer());
  if (GameDataHandler::Instance) GameDataHandler::Instance->NoInternetLoadGameData();
  // The cloud copies of the records are merged at every start the service is reachable.
  if (isConnected && PlayGamesHandler_Vantrel::Instance)
    PlayGamesHandler_Vantrel::Instance->SignIn(PlayGamesHandler_Vantrel::SignInType::CLOUD_DATA);
  // Both branches lead on with the start-up: online the server data is requested first, offline
  // OnServerDataLoaded runs at once with whatever configuration is already there.
  if (isConnected) RequestingServerData();
  else OnServerDataLoaded();
}

engine::Co PluginManager::HitServer() {
  // Each way out of this coroutine sets currentDateTime. Offline, a missing HTTP system, a failed
  // request and an unreadable answer all end in the device clock.
  if (!isInternetAvailable || !engine::HttpSystem::Instance()) {
    currentDateTime = engine::Clock::Now();
    co_return;
  }
  engine::HttpRequest req;
  req.url = GameConstants_Vantrel::DATE_TIME_URL();
  req.timeoutSeconds = Settings::GetFloat("PluginManager.timeRequestTimeout", 10.0f);
  // The expected answer is a single short date and time, so a small cap is enough and a large
  // wrong page is not taken in.
  req.maxBytes = 4096;
  engine::WebFetch fetch(req);
  const engine::HttpResponse& response = co_await fetch;
  auto parsed = response.ok ? StringToDateTime(response.body) : std::nullopt;
  if (!response.ok) engine::Log::Warning("Server time: " + response.error + "; using device time");
  else if (!parsed) engine::Log::Warning("Server time: unexpected answer; using device time");
  currentDateTime = parsed.value_or(engine::Clock::Now());
}

std::optional<engine::DateTime> PluginManager::StringToDateTime(const std::string& dateType) {
  // The expected form is day-month-year#hour:minute:second. "05-03-2024#14:30:00" splits into two
  // halves of three pieces and fills v with 5, 3, 2024, 14, 30, 0. White space around the whole
  // text is dropped; inside it, a space makes a piece unreadable and the result nullopt.
  auto halves = Split(Trim(dateType), '#');
  if (halves.size() != 2) return std::nullopt;
  auto date = Split(halves[0], '-'), time = Split(halves[1], ':');
  if (date.size() != 3 || time.size() != 3) return std::nullopt;
  int v[6];
  for (int i = 0; i < 6; ++i) {
    auto n = Integer(i < 3 ? date[i] : time[i - 3]);
    if (!n) return std::nullopt;
    v[i] = *n;
  }
  int day = v[0], month = v[1], year = v[2];
  // The day gets only a lower bound here, because its upper limit depends on the month. The
  // comparison after Make catches the rest: 30 February rolls into March, and a day of 32 or more
  // can't equal any real day number.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || v[3] < 0 || v[3] > 23 || v[4] < 0 ||
      v[4] > 59 || v[5] < 0 || v[5] > 59)
    return std::nullopt;
  engine::DateTime made = engine::DateTime::Make(year, month, day, v[3], v[4], v[5]);
  if (made.day() != day) return std::nullopt;  // 31 April and the like roll over: refuse
  return made;
}

engine::DateTime PluginManager::CurrentDateTime() const {
  // floor drops the started second: at 61.9 s since start-up, 61 are added.
  return currentDateTime.AddSeconds(static_cast<int64_t>(std::floor(engine::Time::realtimeSinceStartup())));
}

void PluginManager::RequestingServerData() {
  // A missing handler must not halt the start-up, so the next step is called directly, as in the
  // offline case.
  if (!ServerDataHandler::Instance) {
    engine::Log::Error("PluginManager: no ServerDataHandler; going on without configuration");
    OnServerDataLoaded();
    return;
  }
  StartCoroutine(ServerDataHandler::Instance->LoadServerData());
}

void PluginManager::OnServerDataLoaded() {
  // This method is reached online and offline alike, so each use of the configuration first checks
  // that its handler exists.
  if (ServerDataHandler::Instance) lastShown = ServerDataHandler::Instance->BaseData.AdsDelay.AdToAdDelay;
  // The exit page's featured picture is fetched once the configuration names it.
  if (isInternetAvailable && ServerDataHandler::Instance && !ServerDataHandler::Instance->BaseData.ExitGame.gameLink.empty())
    StartCoroutine(loadExitGameTexture());
  // Carries the start-up on. The picture download started above runs beside it and holds nothing
  // up.
  CheckGameUpdatedVersion();
}

// True as soon as the handler exists; it does not say that a document arrived.
// CheckGameUpdatedVersion therefore also tests the version text for being empty.
bool PluginManager::HasServerData() const { return ServerDataHandler::Instance != nullptr; }

void PluginManager::CheckGameUpdatedVersion() {
  if (isInternetAvailable && HasServerData() && VantrelLibHandler_Vantrel::Instance) {
    // The versions are compared for equality, not for order: with "1.3" configured, a running
    // "1.2" and a running "1.4" both get the dialog.
    const std::string& latest = ServerDataHandler::Instance->BaseData.version.armv7;
    // A document without a version says nothing about updates: treated as up to date.
    if (!latest.empty() && latest != engine::Application::version()) {
      ShowUpdateVersionDailog();
      // The hand-off is not started from here while the update dialog awaits its answer;
      // OnAdmobInitialized holds back for the same dialog.
      return;
    }
  }
  HandOffAfterCloud();
}

void PluginManager::HandOffAfterCloud() {
  if (!PlayGamesHandler_Vantrel::Instance || !PlayGamesHandler_Vantrel::Instance->cloudUnderWay()) {
    HandOffFromFirstScene();
    return;
  }
  // Whichever comes first, OnCloudSaveDone or the timeout, clears this flag and makes the
  // hand-off; the other then finds it false and returns. It is set before the timeout starts so
  // that neither can miss it.
  waitingForCloud_ = true;
  StartCoroutine(CloudWaitTimeout(Settings::GetFloat("PluginManager.cloudWaitTimeout", 10.0f)));
}

engine::Co PluginManager::CloudWaitTimeout(float seconds) {
  // Waits in real time, so a time scale of 0 cannot hold the player in the first scene.
  co_await engine::WaitForSecondsRealtime(seconds);
  if (!waitingForCloud_) co_return;
  engine::Log::Warning("PluginManager: the cloud save did not finish in time; going on with the local records");
  waitingForCloud_ = false;
  HandOffFromFirstScene();
}

void PluginManager::OnCloudSaveDone() {
  // A save that ends before the wait began, or after the timeout gave up, changes nothing here.
  if (!waitingForCloud_) return;
  waitingForCloud_ = false;
  HandOffFromFirstScene();
}

void PluginManager::ShowAcheivments() {
  if (auto* h = PlayGamesHandler_Vantrel::Instance.get()) h->SignIn(PlayGamesHandler_Vantrel::SignInType::ACHEIVMENTS);
}
void PluginManager::ShowLeaderboard() {
  if (auto* h = PlayGamesHandler_Vantrel::Instance.get()) h->SignIn(PlayGamesHandler_Vantrel::SignInType::LEADERBOARD);
}
void PluginManager::UnlockAchievment(const std::string& id) {
  // Unlocking is a progress report of 100.0 for the given id.
  if (auto* h = PlayGamesHandler_Vantrel::Instance.get()) h->ReportProgress(id, 100.0);
}
void PluginManager::PushScoreToLeaderboard(const std::string& id, long long score) {
  if (auto* h = PlayGamesHandler_Vantrel::Instance.get()) h->ReportScore(id, score);
}
void PluginManager::GoogleSignIn() {
  auto* h = PlayGamesHandler_Vantrel::Instance.get();
  if (!h) return;
  // Works as a toggle: a signed-in player is logged out, anyone else is signed in.
  // GoogleSignInOnStart only ever asks for the sign-in.
  if (h->isSignIn) h->Logout();
  else h->SignIn(PlayGamesHandler_Vantrel::SignInType::NONE);
}
void PluginManager::GoogleSignInOnStart() {
  if (auto* h = PlayGamesHandler_Vantrel::Instance.get()) h->SignIn(PlayGamesHandler_Vantrel::SignInType::NONE);
}

void PluginManager::HandOffFromFirstScene() {
  // Set before StartDecision: if the decision calls OnVantrelAdLoaded at once, that call must
  // already find the flag, or it would be dropped and the first scene not left by it.
  handOffReached_ = true;
  if (MenuAdHandler_Vantrel::Instance) MenuAdHandler_Vantrel::Instance->StartDecision();
  else LeaveFirstSceneOnce();
}

void PluginManager::OnVantrelAdLoaded() {
  // An ad answer that arrives before the hand-off point is ignored, so it cannot cut the version
  // check or the cloud wait short.
  if (handOffReached_) LeaveFirstSceneOnce();
}

void PluginManager::ShowUpdateVersionDailog() {
  if (VantrelLibHandler_Vantrel::Instance)
    VantrelLibHandler_Vantrel::Instance->ShowAlertDialog("Please Update The Game To Latest Version", "Update", "Cancel",
                                                         NativeDialogType::UPDATEPOPUP);
}

// Loads on each call, without a guard of its own; LeaveFirstSceneOnce is the guarded way in. The
// count and the flag set here make later calls of OnAdmobInitialized and LeaveFirstSceneOnce
// return without loading again.
void PluginManager::LoadNextScene() {
  if (engine::Network::IsReachable()) OnDataLoaded();
  ++nextSceneLoads_;
  leftFirstScene_ = true;
  engine::Log::Info("PluginManager: loading " + NextScene);
  engine::Engine::Get().scenes().LoadScene(NextScene);
}

// Returns true only for the call that really loads the next scene. An open house ad refuses the
// call but sets no flag, so a later call can still succeed.
bool PluginManager::LeaveFirstSceneOnce() {
  if (MenuAdHandler_Vantrel::Instance && MenuAdHandler_Vantrel::Instance->showing()) {
    engine::Log::Info("PluginManager: the start-up house ad is up; the first scene is left when it closes");
    return false;
  }
  // The name is compared as well as the flag, because other code may have changed the scene
  // without passing through LoadNextScene.
  if (leftFirstScene_ || engine::Engine::Get().scenes().activeSceneName() != firstScene_) {
    engine::Log::Info("PluginManager: the first scene was already left; staying in " +
                      engine::Engine::Get().scenes().activeSceneName());
    return false;
  }
  // Leaving is the moment the more-games set is fetched when its version changed: only the call
  // that really leaves starts it, so late or repeated calls never start it twice.
  if (VantrelAdHandler_Vantrel::Instance) VantrelAdHandler_Vantrel::Instance->StartMiniMoreGames();
  LoadNextScene();
  return true;
}

void PluginManager::OnDataLoaded() {
  if (FacebookHandler_Vantrel::Instance) FacebookHandler_Vantrel::Instance->Initialize();
}

void PluginManager::Login(int loginType) {
  // The range check guards the cast: 0, 1 and 2 become a LoginType, other numbers are ignored.
  if (loginType < 0 || loginType > 2) return;
  if (LoginHandler::Instance) LoginHandler::Instance->Login(static_cast<LoginType>(loginType));
}

void PluginManager::SetReachedPage(AnalyticsHandler_Vantrel::Page page) {
  if (AnalyticsHandler_Vantrel::Instance) AnalyticsHandler_Vantrel::Instance->SetReachedPage(page);
}

void PluginManager::SetReachedPage(const std::string& page) {
  if (AnalyticsHandler_Vantrel::Instance) AnalyticsHandler_Vantrel::Instance->SetReachedPage(page);
}

void PluginManager::SetReachedPage(AnalyticsHandler_Vantrel::Page page, int levelNo) {
  if (AnalyticsHandler_Vantrel::Instance) AnalyticsHandler_Vantrel::Instance->SetReachedPage(page, levelNo);
}

void PluginManager::SetReachedPage(const std::string& page, int levelNo) {
  if (AnalyticsHandler_Vantrel::Instance) AnalyticsHandler_Vantrel::Instance->SetReachedPage(page, levelNo);
}

void PluginManager::OnGifAdLoaded() {
  if (GifAdLoadingHandler::Instance) GifAdLoadingHandler::Instance->isDownloaded = true;
  // A panel that was hidden because its clip was not in place yet comes back now.
  GifAdShowingHandler* shower = GifAdShowingHandler::Instace.get();
  // Only a panel that is switched off and not marked as loaded is shown; one already visible is
  // left alone.
  if (shower && !shower->isLoaded && shower->panel() && !shower->panel()->activeSelf()) shower->showAd();
}

void PluginManager::ShowToast(const std::string& msg) {
  if (Instance && Instance->toastPopUp) {
    // The text is handed over before the panel is shown, so the toast does not come up with an
    // earlier message. With a panel set, the native toast is not tried, even if the toast script
    // is absent.
    if (BridgeManager_Vantrel::Instance) BridgeManager_Vantrel::Instance->ToastContent(msg);
    if (ToastPopupScript::Instance) ToastPopupScript::Instance->ShowToast();
  } else if (VantrelLibHandler_Vantrel::Instance) {
    VantrelLibHandler_Vantrel::Instance->ShowToast(msg);
  }
}

engine::Co PluginManager::ShowDelayToast(float Delaytime, std::string msg) {
  // msg is a copy because the caller's string may be gone when the wait ends. Instance is tested
  // only after the wait for a similar reason: the component may have been destroyed by then.
  co_await engine::WaitForSeconds(Delaytime);
  if (Instance) Instance->ShowToast(msg);
}

void PluginManager::ShowLoading() {
  if (VantrelLibHandler_Vantrel::Instance) VantrelLibHandler_Vantrel::Instance->ShowLoading();
}

void PluginManager::DismissLoading() {
  if (VantrelLibHandler_Vantrel::Instance) VantrelLibHandler_Vantrel::Instance->DismissLoading();
}

void PluginManager::ShowSharePopUp() {
  if (!ServerDataHandler::Instance || !VantrelLibHandler_Vantrel::Instance) return;
  VantrelLibHandler_Vantrel::Instance->ShowAlertDialog(ServerDataHandler::Instance->BaseData.SharePopUp.message, "Share",
                                                       "Cancel", NativeDialogType::SHAREPOPUP);
}

void PluginManager::ShowSharePopUp(int levelNumber) {
  // With levelNumbers {5, 8, 9}, level 8 shows the dialog and level 7 does not; an empty list
  // shows it for no level.
  if (ServerDataHandler::Instance && Contains(ServerDataHandler::Instance->BaseData.SharePopUp.levelNumbers, levelNumber))
    ShowSharePopUp();
}

void PluginManager::ShowRatePopUp() {
  if (!ServerDataHandler::Instance || !VantrelLibHandler_Vantrel::Instance) return;
  VantrelLibHandler_Vantrel::Instance->ShowAlertDialog("Please Rate this game", "Rate US", "Cancel",
                                                       NativeDialogType::RATEPOPUP);
}

void PluginManager::ShowRatePopUp(int levelNumber) {
  if (!ServerDataHandler::Instance) return;
  const auto& rate = ServerDataHandler::Instance->BaseData.RatePopUp;
  if (!rate.isEnabled || !Contains(rate.levelNumbers, levelNumber)) return;
  // Missing records refuse the dialog just as a given rating does, since it is then unknown
  // whether the player has rated.
  if (!GameDataHandler::Instance || !GameDataHandler::Instance->GameData || GameDataHandler::Instance->GameData->isRated) return;
  ShowRatePopUp();
}

void PluginManager::NativeShare(::NativeShare nativeShare) {
  if (VantrelLibHandler_Vantrel::Instance) VantrelLibHandler_Vantrel::Instance->NativeSharing(nativeShare);
}

void PluginManager::MoreGames() {
  std::string target = ServerDataHandler::Instance ? ServerDataHandler::Instance->BaseData.MoreGames : std::string();
  // A dot marks the configured text as a package name and opens that game's store page; a text
  // without one is taken as a publisher name and goes to the store search. "com.example.game"
  // takes the first way, "Example" the second.
  bool package = target.find('.') != std::string::npos;
  // Comes before the link opens, because the store then takes the foreground from the game.
  if (AdmobHandler_Vantrel::Instance) AdmobHandler_Vantrel::Instance->SkipNextForeground();
  sdk::WebLinks::Open((package ? "market://details?id=" : "market://search?q=pub:") + target);
}

void PluginManager::RateUS() {
  if (AdmobHandler_Vantrel::Instance) AdmobHandler_Vantrel::Instance->SkipNextForeground();
  sdk::WebLinks::Open("market://details?id=" + engine::Application::identifier());
}

void PluginManager::ExitPage() {
  if (BridgeManager_Vantrel::Instance) BridgeManager_Vantrel::Instance->ShowExitPage();
}

// The key's presence alone counts, whatever its value. ShowRatePopUp(int) goes by
// GameData->isRated instead.
bool PluginManager::IsRated() const { return engine::Preferences::Instance().HasKey(GameConstants_Vantrel::RATED); }

engine::Co PluginManager::loadExitGameTexture() {
  if (!engine::HttpSystem::Instance() || !ServerDataHandler::Instance) co_return;
  engine::HttpRequest req;
  // A relative link is read against the configuration's own address, so one document serves from
  // any host and port.
  req.url = engine::WebAddress::Resolve(BaseDataURL, ServerDataHandler::Instance->BaseData.ExitGame.gameLink);
  if (req.url.empty()) {
    engine::Log::Error("Exit game picture: unusable address " + ServerDataHandler::Instance->BaseData.ExitGame.gameLink);
    co_return;
  }
  // A picture, not a download of any size: the exit page also caps its pixels before decoding.
  req.maxBytes = 4 * 1024 * 1024;
  engine::WebFetch fetch(req);
  const engine::HttpResponse& response = co_await fetch;
  // Keeps the raw bytes of the answer, not a decoded picture. A failed download leaves the field
  // as it was.
  if (response.ok) gameExitTexture = response.body;
  else engine::Log::Error("Exit game picture: " + response.error);
}

// The sign-in hooks check that the bridge exists: a missing bridge must not end the program.
void PluginManager::OnSignIn(bool isSignIn) {
  if (BridgeManager_Vantrel::Instance) BridgeManager_Vantrel::Instance->OnSignInEvent(isSignIn);
}

void PluginManager::OnSignOut(bool isSignIn) {
  // The bridge gets the same event as from OnSignIn, so only the flag passed in tells the two
  // apart.
  if (BridgeManager_Vantrel::Instance) BridgeManager_Vantrel::Instance->OnSignInEvent(isSignIn);
}

// The example documents; texts, links and package names come from the configured records, so
// the printout shows this game's configuration in the documents' shape.
void PluginManager::CreateDefaultServerJSON() {
  BaseData configured;
  CommonData common;
  if (ServerDataHandler::Instance) {
    configured = ServerDataHandler::Instance->BaseData;
    common = ServerDataHandler::Instance->CommonData;
  }
  // Starts from a fresh BaseData and takes over just the two pop-up messages and the share record.
  BaseData b;
  b.InterstitialAdsShowingType = b.RewardedAdsShowingType = ADSHOWINGTYPE::ROTATIONAL;
  b.BackupRotationalInterstitialAdsCount = b.BackupRotationalRewardedAdsCount = 0;
  b.MenuAds = {ADS::ADMOB, ADS::VANTREL};
  b.VideoAds = b.RewardVideoAds = b.InterstitialAds = {ADS::VUNGLE, ADS::ENGINEADS, ADS::ADMOB};
  b.RatePopUp.isEnabled = false;
  b.RatePopUp.levelNumbers = {3, 7, 10};
  b.RatePopUp.Coins = 100;
  b.RatePopUp.isNotNowButton = false;
  b.RatePopUp.message = configured.RatePopUp.message;
  b.SharePopUp.levelNumbers = {5, 8, 9};
  b.SharePopUp.Coins = 100;
  b.SharePopUp.message = configured.SharePopUp.message;
  b.AdsDelay = {30.0f, 1.0f, 1.0f};
  b.Share = configured.Share;
  // Works the other way round from b: everything configured is kept, and only the more-games
  // switch and version and the GIF ad are reset.
  CommonData c = common;
  c.MiniMoreGames.isEnabled = false;
  c.MiniMoreGames.version = 0;
  c.GifAd = GifAd();
  engine::Log::Info(engine::ToJson(c).dump());
  engine::Log::Info(engine::ToJson(b).dump());
}

// ---- Ad placement ----

namespace {

// Null means there is no handler, so callers test the result. The pointer leads into the handler's
// own record, which is why each method fetches it anew instead of storing it.
const BaseData* AdConfig() { return ServerDataHandler::Instance ? &ServerDataHandler::Instance->BaseData : nullptr; }
float RetryFirst() { return Settings::GetFloat("AdNetwork.retryDelay", 2.0f); }
constexpr double kLoadingLostSeconds = 60.0;

}  // namespace

bool PluginManager::LoadingLost(ADS state, double since) const {
  // Without this a request that gets no answer would keep its kind in LOADING and block later
  // ones. It is judged only when a new request comes in, on unscaled time, so a paused game counts
  // too: a request made at 100.0 is given up from 160.0 on.
  if (state != ADS::LOADING || engine::Time::unscaledTime() - since < kLoadingLostSeconds) return false;
  engine::Log::Error("Ad request without an answer for a minute: starting a new one");
  return true;
}

void PluginManager::OnAdmobInitialized() {
  // This is a second way out of the first scene, one that does not wait for the hand-off point. It
  // gives way once a next scene was loaded and while the update dialog is the current native
  // dialog.
  if (nextSceneLoads_ > 0) return;
  if (VantrelLibHandler_Vantrel::Instance && VantrelLibHandler_Vantrel::Instance->nativeDialogType == NativeDialogType::UPDATEPOPUP)
    return;
  LeaveFirstSceneOnce();
}

// ---- Requests: one set of rules for both kinds ----

PluginManager::AdLane PluginManager::Lane(bool rewarded, const BaseData& b) {
  // The lane refers to one kind's fields, so a lane passed by value still writes to the component.
  // Both lists must follow AdLane's field order: several neighbours have the same type, and
  // swapping them would compile and mix up the state.
  if (rewarded)
    return {LoadedRewardedAd, RewardedVideoAdIndex, RotationRewardedAdsPreference.writable(), BackupRotationalRewardedAdsCountInGame,
            rewardedFailures_, rewardedRetry_, rewardedWaitUntil_, rewardedLoadingSince_, b.RewardVideoAds,
            b.RewardedAdsShowingType, b.BackupRotationalRewardedAdsCount, true};
  return {LoadedAd, RequestInterstitialIndex, RotationInterstitialAdsPreference.writable(), BackupRotationalInterstitialAdsCountInGame,
          interstitialFailures_, interstitialRetry_, interstitialWaitUntil_, interstitialLoadingSince_, b.InterstitialAds,
          b.InterstitialAdsShowingType, b.BackupRotationalInterstitialAdsCount, false};
}

void PluginManager::RequestFirst(bool rewarded) {
  const BaseData* b = AdConfig();
  if (!b) return;
  AdLane lane = Lane(rewarded, *b);
  // NORMAL begins each request at the head of the list; the other types let the rotation choose
  // the entry.
  if (lane.type == ADSHOWINGTYPE::NORMAL) RequestAt(lane, 0);
  else RequestRotation(rewarded);
}

void PluginManager::RequestRotation(bool rewarded) {
  const BaseData* b = AdConfig();
  if (!b) return;
  AdLane lane = Lane(rewarded, *b);
  // RequestAt checks the chosen index again, so an empty list ends there with the state back at
  // NONE.
  RequestAt(lane, AdRotation::NextRotation(lane.rotation, lane.type, lane.backupCount, static_cast<int>(lane.list.size()),
                                           lane.inGame));
}

void PluginManager::RequestAt(AdLane lane, int index) {
  if (lane.rewarded && !isInternetAvailable) return;  // offline, rewarded requests do nothing
  // A loaded ad is not idle either, so it is kept instead of being requested over, and a running
  // request is not doubled unless it counts as lost.
  bool idle = lane.state == ADS::NONE || lane.state == ADS::NEWREQUEST || LoadingLost(lane.state, lane.loadingSince);
  if (!idle || engine::Time::unscaledTime() < lane.waitUntil) return;
  // Set before the handler is called: an answer given within that call then replaces LOADING, and
  // nothing after the call overwrites it.
  lane.state = ADS::LOADING;
  lane.loadingSince = engine::Time::unscaledTime();
  if (index < 0 || index >= static_cast<int>(lane.list.size())) {
    // An index outside the list, such as 0 with an empty list, must not leave LOADING behind, or
    // requests would be refused until the minute is up.
    lane.state = ADS::NONE;
    return;
  }
  // Failover moves on from this entry, and ShowRewarded checks it again before a rewarded video is
  // shown.
  lane.index = index;
  AdmobHandler_Vantrel* handler = AdmobHandler_Vantrel::Instance.get();
  if (lane.list[index] == ADS::ADMOB && handler) {
    if (lane.rewarded) handler->RequestRewardedVideo();
    else handler->RequestInterstitial(RequestPage::Game_Page);
    return;
  }
  // An entry no handler serves is a failed entry: the next one is tried (and the rounds wait),
  // rather than blocking the kind for the process or restarting at index 0 for ever.
  Failover(lane);
}

void PluginManager::Failover(AdLane lane) {
  int n = static_cast<int>(lane.list.size());
  // RequestAt takes NEWREQUEST as idle; with LOADING left in place the request below would be
  // refused.
  lane.state = ADS::NEWREQUEST;
  lane.index = AdRotation::FailoverIndex(lane.index, lane.type, lane.backupCount, n, lane.inGame);
  lane.rotation = lane.index;
  // With three entries, the first and second failure try the next entry at once; the third resets
  // the count and starts the wait. The count also ends the mutual calls between RequestAt and
  // Failover when no entry has a handler.
  if (++lane.failures < std::max(1, n)) {
    RequestAt(lane, lane.index);
    return;
  }
  lane.failures = 0;
  float wait = lane.retry.Next(RetryFirst());
  engine::Log::Warning(std::string(lane.rewarded ? "Rewarded video" : "Interstitial") +
                       ": every network entry failed; next round in " + std::to_string(wait) + " s");
  lane.waitUntil = engine::Time::unscaledTime() + wait;
  // Plain values go into the coroutine instead of the lane, so the request after the wait builds a
  // new lane from the configuration of that moment.
  StartCoroutine(RetryRound(wait, lane.index, lane.rewarded));
}

// Until the wait is over every other request is refused too: the round starts over once.
engine::Co PluginManager::RetryRound(float wait, int index, bool rewarded) {
  // Afterwards the gate is set to 0 instead of being left to expire, so this round's own request
  // passes even if the clock still reads a little less than the stored time.
  co_await engine::WaitForSecondsRealtime(wait);
  (rewarded ? rewardedWaitUntil_ : interstitialWaitUntil_) = 0.0;
  if (rewarded) RequestRewardedVideoAd(index);
  else RequestInterstitial(index);
}

// Ends the run of failures: the next one counts as the first again, and the retry wait is reset.
// The loaded state itself is not set here.
void PluginManager::OnLoaded(bool rewarded) {
  (rewarded ? rewardedFailures_ : interstitialFailures_) = 0;
  (rewarded ? rewardedRetry_ : interstitialRetry_).Reset();
}

void PluginManager::RequestInterstitial() { RequestFirst(false); }
void PluginManager::RequestRotationInterstitialAd() { RequestRotation(false); }

void PluginManager::RequestInterstitial(int index) {
  if (const BaseData* b = AdConfig()) RequestAt(Lane(false, *b), index);
}

void PluginManager::InterstitialFailover() {
  const BaseData* b = AdConfig();
  // Without a configuration there is no list to go on with; NONE lets a later request through.
  if (b) Failover(Lane(false, *b));
  else LoadedAd = ADS::NONE;
}

void PluginManager::OnInterstitialLoaded() { OnLoaded(false); }

void PluginManager::ShowInterstialAd() {
  if (!Instance || !isInternetAvailable || !GameDataHandler::Instance) return;
  if (LoadedAd == ADS::ADMOB) {
    if (!AdmobHandler_Vantrel::Instance || !AdmobHandler_Vantrel::Instance->IsInterstitialLoaded()) {
      // The handler no longer has the ad, so the state is corrected and a new request can be
      // accepted.
      LoadedAd = ADS::NONE;
      return;
    }
    AdmobHandler_Vantrel::Instance->ShowInterstialAd();
  }
  // A shown ad is used up. LOADING stays, since it marks a request still under way, perhaps one
  // begun during the show, and clearing it would let a second start beside it.
  if (LoadedAd != ADS::LOADING) LoadedAd = ADS::NONE;
}

engine::Co PluginManager::DelayedInterstitial(float delay) {
  // The connection is tested here to spare the wait, and once more by ShowInterstialAd, as it may
  // be lost during the delay.
  if (!isInternetAvailable) co_return;
  co_await engine::WaitForSeconds(delay);
  ShowInterstialAd();
}

void PluginManager::ShowLevelCompletedInterstitialAd() {
  const BaseData* b = AdConfig();
  StartCoroutine(DelayedInterstitial(b ? b->AdsDelay.LevelCompletedDelay : 0.0f));
  SetReachedPage("LC_page");
}

void PluginManager::ShowPauseToHomeInterstitalAd() {
  // Shares LevelCompletedDelay with the level-completed ad; the two methods differ only in the
  // page they report.
  const BaseData* b = AdConfig();
  StartCoroutine(DelayedInterstitial(b ? b->AdsDelay.LevelCompletedDelay : 0.0f));
  SetReachedPage("Pause_To_Home");
}

void PluginManager::ShowLevelFailedInterstitialAd() {
  const BaseData* b = AdConfig();
  float delay = b ? b->AdsDelay.LevelFailedDelay : 0.0f;
  // With isalterAds set, every second failure gets an ad: counts 0, 2 and 4 do, 1 and 3 do not,
  // and the skipped ones report no page. The count rises on each call in both modes.
  if (!b || !b->isalterAds) {
    StartCoroutine(DelayedInterstitial(delay));
    SetReachedPage("LF_page");
  } else if (LevelFailCount % 2 == 0) {
    StartCoroutine(DelayedInterstitial(delay));
    engine::Log::Error("Level Failed Ad Called");
    SetReachedPage("LF_page");
  }
  LevelFailCount += 1;
}

void PluginManager::RequestRewardedVideoAd() { RequestFirst(true); }
void PluginManager::RequestRotationRewardedAd() { RequestRotation(true); }

void PluginManager::RequestRewardedVideoAd(int index) {
  if (const BaseData* b = AdConfig()) RequestAt(Lane(true, *b), index);
}

void PluginManager::RewardedFailover() {
  const BaseData* b = AdConfig();
  if (b) Failover(Lane(true, *b));
  else LoadedRewardedAd = ADS::NONE;
}

void PluginManager::OnRewardedLoaded() { OnLoaded(true); }

void PluginManager::ShowRewardedVideoAd() { ShowRewardedVideoAd(RewardPlacement); }

void PluginManager::ShowRewardedVideoAd(RewardType_Vantrel reward) {
  if (rewardShowActive_) return;  // a video is up; its outcome belongs to its own request
  RewardSuccessEvent = nullptr;   // a request without a callback: no earlier registration hears it
  ShowRewarded(reward);
}

void PluginManager::ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback) {
  if (rewardShowActive_) return;
  // Once the show opens, the callback hears its outcome as true or false. If no video can be shown
  // it is dropped without being called.
  RewardSuccessEvent = std::move(SuccessCallback);
  ShowRewarded(std::nullopt);
}

// No video plays: the request is over, so its callback cannot be paid by a later video.
void PluginManager::NoRewardedVideo() {
  RewardSuccessEvent = nullptr;
  if (BridgeManager_Vantrel::Instance) BridgeManager_Vantrel::Instance->OnNoRewardedVideoAdsFound();
  // Prepares an ad for the next attempt, unless one is loading or already there.
  if (LoadedRewardedAd == ADS::NONE || LoadedRewardedAd == ADS::NEWREQUEST) RequestRewardedVideoAd();
}

void PluginManager::ShowRewarded(std::optional<RewardType_Vantrel> branch) {
  if (!isInternetAvailable) {
    RewardSuccessEvent = nullptr;
    ShowToast("Network Not Available");
    return;
  }
  const BaseData* b = AdConfig();
  if (LoadedRewardedAd != ADS::ADMOB || !b) {
    NoRewardedVideo();
    return;
  }
  RewardedVideoAdsCount = static_cast<int>(b->RewardVideoAds.size());
  // The loaded state alone is not enough: the entry it was requested for must still exist in the
  // list and name ADMOB. The bound is tested first, so index 2 of a list of two is refused before
  // the list is read.
  if (RewardedVideoAdIndex >= RewardedVideoAdsCount || b->RewardVideoAds[RewardedVideoAdIndex] != ADS::ADMOB ||
      !AdmobHandler_Vantrel::Instance) {
    NoRewardedVideo();
    return;
  }
  // Set before the show call, because an outcome reported within that call would otherwise be
  // ignored by the hooks below.
  rewardShowActive_ = true;
  rewardBranch_ = branch;
  AdmobHandler_Vantrel::Instance->ShowRewardedVideo();
  if (LoadedRewardedAd != ADS::LOADING) LoadedRewardedAd = ADS::NONE;
}

void PluginManager::OnRewardedVideoFinished() {
  // The first outcome hook to run closes the show, so a second report for the same video pays
  // nothing.
  if (!rewardShowActive_) return;
  // Lowered before the callback runs; otherwise a callback that asks for another video would be
  // refused.
  rewardShowActive_ = false;
  // Copied because the queued call runs in a later drain, when a new request may already have
  // changed rewardBranch_. The callback, in contrast, is called right here.
  std::optional<RewardType_Vantrel> branch = rewardBranch_;
  MainThread::Call([branch] {
    if (BridgeManager_Vantrel::Instance) BridgeManager_Vantrel::Instance->MainThreadOnRewardedFinished(branch);
  });
  VideoWatchedSuccessfully(true);
}

void PluginManager::OnRewardVideoMiddleClosed() {
  if (!rewardShowActive_) return;
  rewardShowActive_ = false;
  if (BridgeManager_Vantrel::Instance) BridgeManager_Vantrel::Instance->OnRewardVideoMiddleClosed();
  VideoWatchedSuccessfully(false);
}

void PluginManager::OnRewardedVideoFailedToPresent() {
  if (!rewardShowActive_) return;
  rewardShowActive_ = false;
  // The callback gets its false first; then the bridge is told that there is no video, and a new
  // ad is requested.
  VideoWatchedSuccessfully(false);
  if (BridgeManager_Vantrel::Instance) BridgeManager_Vantrel::Instance->OnNoRewardedVideoAdsFound();
  RequestRewardedVideoAd();
}

void PluginManager::VideoWatchedSuccessfully(bool isRewarded) {
  if (!RewardSuccessEvent) return;
  // Moved out and cleared before the call: the callback may register a new one through
  // ShowRewardVideoWithCallback, and clearing afterwards would erase it. The explicit null is
  // needed because a moved-from callback need not be empty.
  RewardVideoCallback callback = std::move(RewardSuccessEvent);
  RewardSuccessEvent = nullptr;
  callback(isRewarded);
}

void PluginManager::ShowBanner(AdmobHandler_Vantrel::BannerType bannerType, int adPosition) {
  AdmobHandler_Vantrel* h = AdmobHandler_Vantrel::Instance.get();
  if (!h) return;
  // adPosition goes through unchanged, and its meaning is left to the handler. A new banner type
  // needs a case here and in HideBanner, or it does nothing.
  switch (bannerType) {
    case AdmobHandler_Vantrel::BannerType::Banner: h->ShowBannerView(adPosition); break;
    case AdmobHandler_Vantrel::BannerType::MiniBanner: h->ShowMiniBannerView(adPosition); break;
    case AdmobHandler_Vantrel::BannerType::AdaptiveBanner: h->ShowAdaptiveBannerView(adPosition); break;
  }
}

void PluginManager::HideBanner(AdmobHandler_Vantrel::BannerType bannerType) {
  AdmobHandler_Vantrel* h = AdmobHandler_Vantrel::Instance.get();
  if (!h) return;
  // Each kind has its own hide call, so the caller passes the type it showed.
  switch (bannerType) {
    case AdmobHandler_Vantrel::BannerType::Banner: h->HideBannerView(); break;
    case AdmobHandler_Vantrel::BannerType::MiniBanner: h->HideMiniBannerView(); break;
    case AdmobHandler_Vantrel::BannerType::AdaptiveBanner: h->HideAdaptiveBannerView(); break;
  }
}
