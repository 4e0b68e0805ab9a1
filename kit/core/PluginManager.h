#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/StateField.h"
#include "engine/platform/DateTime.h"
#include "kit/ads/AdmobHandler_Vantrel.h"
#include "kit/core/ADS.h"
#include "kit/core/ADSHOWINGTYPE.h"
#include "kit/core/AdRetryDelay.h"
#include "kit/core/NativeShare.h"
#include "kit/analytics/AnalyticsHandler_Vantrel.h"
#include "kit/core/RewardType_Vantrel.h"

namespace engine {
class GameObject;
}
struct BaseData;

// The hub of the service kit: runs the start-up sequence (internet check, server time, the
// kit's data record, remote configuration, version check, hand-off to NextScene), holds the ad
// state the placement policy works on, and offers toasts, dialogs, store links and forwarders.
// Lives on the first scene's "PluginManager" object, which survives every scene load.
// Configuration comes from the settings "PluginManager.*".
class PluginManager : public engine::Component {
 public:
  using RewardVideoCallback = std::function<void(bool rewarded)>;
  // The values behind the static fields below, with their start values: the live engine's, so
  // scene changes keep them and a new engine starts from these.
  struct Shared : engine::EngineState {
    int RotationInterstitialAdsPreference = -1;
    int RotationRewardedAdsPreference = -1;
    int LevelFailCount = 0;
  };

  std::string CommonDataURL;
  std::string BaseDataURL;
  static inline engine::Ref<PluginManager> Instance;
  bool isPotraitGame = false;
  std::string NextScene = "MenuScene";
  engine::Ref<engine::GameObject> toastPopUp;
  // Encoded picture of the exit page's featured game, as downloaded.
  std::string gameExitTexture;
  float lastShown = 0.0f;
  bool isInternetAvailable = false;
  engine::DateTime currentDateTime;
  ADS LoadedAd = ADS::NONE;
  static inline engine::StateField<Shared, int> RotationInterstitialAdsPreference{&Shared::RotationInterstitialAdsPreference};
  static inline engine::StateField<Shared, int> RotationRewardedAdsPreference{&Shared::RotationRewardedAdsPreference};
  int RequestInterstitialIndex = 0;
  int BackupRotationalInterstitialAdsCountInGame = 0;
  int BackupRotationalRewardedAdsCountInGame = 0;
  ADS LoadedRewardedAd = ADS::NONE;
  int RewardedVideoAdIndex = 0;
  int RewardedVideoAdsCount = 0;
  RewardType_Vantrel RewardPlacement = RewardType_Vantrel::Revive;
  static inline engine::StateField<Shared, int> LevelFailCount{&Shared::LevelFailCount};
  RewardVideoCallback RewardSuccessEvent;

  // Start-up and hand-off.
  void RequestingServerData();
  void OnServerDataLoaded();
  void CheckGameUpdatedVersion();
  void StartupInitializeTasks() { CheckGameUpdatedVersion(); }
  void ShowUpdateVersionDailog();
  void OnUpdateVersionCancel() { LoadNextScene(); }
  void ContinueToGame() { LoadNextScene(); }
  // The first interstitial result in the first scene: moves on unless the scene was already
  // left or the update dialog waits for the player.
  void OnAdmobInitialized();
  // The house-ad refresh has decided: moves on only once the start-up reached its hand-off and
  // while the first scene is still active and was not left yet, so a download that completes
  // late never reloads the next scene mid-game.
  void OnVantrelAdLoaded();
  // Loads NextScene (every call loads it again; there is no guard).
  void LoadNextScene();
  // Leaves the first scene for NextScene, but only while the first scene is still the active one
  // and nothing has left it yet: for late answers (an SDK check, a download) that would otherwise
  // yank the player out of whatever scene they reached since. Held while the start-up house ad
  // is on the screen (its close goes on). The call that leaves also starts the more-games set's
  // download when its version changed. True when it loaded the scene.
  bool LeaveFirstSceneOnce();
  // The start-up's checks are done: the start-up ad decides (when the first scene has one) and
  // the first scene is left.
  void HandOffFromFirstScene();
  void OnDataLoaded();
  // The menu panel's clip is in place: marks it downloaded and brings back a panel that was
  // hidden while it waited.
  void OnGifAdLoaded();
  // The start-up's hand-off: waits (at most "PluginManager.cloudWaitTimeout" seconds) for a cloud
  // step under way, so that the next scene starts with the merged records.
  void HandOffAfterCloud();
  // How many times NextScene was requested (probes, tests).
  int nextSceneLoads() const { return nextSceneLoads_; }

  // Server time plus the real seconds since application start.
  engine::DateTime CurrentDateTime() const;
  // Parses the time server's "DD-MM-YYYY#HH:MM:SS"; nullopt for any other text.
  static std::optional<engine::DateTime> StringToDateTime(const std::string& dateType);

  // Messages, dialogs and links.
  void ShowToast(const std::string& msg);
  static engine::Co ShowDelayToast(float Delaytime, std::string msg);
  void ShowLoading();
  void DismissLoading();
  void OnNoAdsFound() { DismissLoading(); }
  void ShowSharePopUp();
  void ShowSharePopUp(int levelNumber);
  void ShowRatePopUp();
  void ShowRatePopUp(int levelNumber);
  void NativeShare(::NativeShare nativeShare);
  void MoreGames();
  void RateUS();
  void ExitPage();
  bool IsRated() const;
  engine::Co loadExitGameTexture();

  // Forwarders to the Play Games handler and the login hub (nothing happens without one).
  void ShowAcheivments();
  void ShowLeaderboard();
  void UnlockAchievment(const std::string& id);
  void PushScoreToLeaderboard(const std::string& id, long long score);
  // Signs out when signed in, else signs in.
  void GoogleSignIn();
  void GoogleSignInOnStart();
  // The cloud step has finished: the start-up, if it was waiting for it, leaves the first scene.
  void OnCloudSaveDone();
  void OnSignIn(bool isSignIn);
  void OnSignOut(bool isSignIn);
  // Starts a login of that LoginType value (0 guest, 1 the social network, 2 Twitter).
  void Login(int loginType);
  // Page reports, forwarded to the analytics fan-out when it exists.
  void SetReachedPage(AnalyticsHandler_Vantrel::Page page);
  void SetReachedPage(const std::string& page);
  void SetReachedPage(AnalyticsHandler_Vantrel::Page page, int levelNo);
  void SetReachedPage(const std::string& page, int levelNo);

  // ---- Ad placement: which network entry is asked, when interstitials show ----
  void RequestInterstitial();
  void RequestRotationInterstitialAd();
  void RequestInterstitial(int index);
  void ShowInterstialAd();
  // Delayed shows: the analytics page is reported at once, the interstitial after the delay.
  void ShowLevelCompletedInterstitialAd();
  // Every time, or with isalterAds every other time (the 1st, 3rd, 5th ... call of the process).
  void ShowLevelFailedInterstitialAd();
  void ShowPauseToHomeInterstitalAd();
  void RequestRewardedVideoAd();
  void RequestRotationRewardedAd();
  void RequestRewardedVideoAd(int index);
  // A rewarded video asked for without a callback: RewardPlacement's branch pays it.
  void ShowRewardedVideoAd();
  // The same, paid by the branch of `reward` (the kind the request named).
  void ShowRewardedVideoAd(RewardType_Vantrel reward);
  void ShowBanner(AdmobHandler_Vantrel::BannerType bannerType, int adPosition);
  void HideBanner(AdmobHandler_Vantrel::BannerType bannerType);

  // ---- Rewarded outcomes ----
  // A rewarded video whose outcome only `SuccessCallback` hears: true once when watched to the
  // end, false once when closed early or when it could not be shown; no fixed branch pays it.
  // Not called at all when no video plays (offline, none loaded): the request is then over.
  void ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback);
  // The ad network handler's outcomes of the show in progress (main thread).
  void OnRewardedVideoFinished();
  void OnRewardVideoMiddleClosed();
  void OnRewardedVideoFailedToPresent();
  // Calls and clears the registered callback.
  void VideoWatchedSuccessfully(bool isRewarded);
  // A rewarded show is in progress and its outcome has not arrived.
  bool rewardedShowActive() const { return rewardShowActive_; }

  // ---- The ad network handler's load results ----
  // A request failed (or named a network without a handler): the next entry is tried at once,
  // until every entry has failed; then the kit waits "AdNetwork.retryDelay" s, doubling up to
  // 60 s, before it starts over.
  void InterstitialFailover();
  void RewardedFailover();
  void OnInterstitialLoaded();
  void OnRewardedLoaded();

  // Prints the two configuration documents with example values to the log.
  static void CreateDefaultServerJSON();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnInternetChecked(bool isConnected);
  engine::Co HitServer();
  bool HasServerData() const;
  void ShowRewarded(std::optional<RewardType_Vantrel> branch);
  void NoRewardedVideo();
  engine::Co DelayedInterstitial(float delay);
  // One ad kind's request state and configuration, so both kinds share the request rules.
  struct AdLane {
    ADS& state;
    int& index;
    int& rotation;
    int& inGame;
    int& failures;
    AdRetryDelay& retry;
    double& waitUntil;
    double& loadingSince;
    const std::vector<ADS>& list;
    ADSHOWINGTYPE type;
    int backupCount;
    bool rewarded;
  };
  AdLane Lane(bool rewarded, const BaseData& b);
  void RequestFirst(bool rewarded);
  void RequestRotation(bool rewarded);
  void RequestAt(AdLane lane, int index);
  void Failover(AdLane lane);
  void OnLoaded(bool rewarded);
  engine::Co RetryRound(float wait, int index, bool rewarded);
  // A LOADING older than this is taken as lost, so no answer that never came blocks the kind.
  bool LoadingLost(ADS state, double since) const;
  int nextSceneLoads_ = 0;
  int notOpenedId_ = 0;
  std::string firstScene_;
  bool leftFirstScene_ = false;
  bool waitingForCloud_ = false;
  engine::Co CloudWaitTimeout(float seconds);
  bool handOffReached_ = false;
  bool rewardShowActive_ = false;
  // The fixed branch that pays the show in progress (none when its caller's callback does).
  std::optional<RewardType_Vantrel> rewardBranch_;
  int interstitialFailures_ = 0;
  int rewardedFailures_ = 0;
  AdRetryDelay interstitialRetry_;
  AdRetryDelay rewardedRetry_;
  double interstitialLoadingSince_ = 0.0;
  double rewardedLoadingSince_ = 0.0;
  // The end of the wait after a round in which every entry failed.
  double interstitialWaitUntil_ = 0.0;
  double rewardedWaitUntil_ = 0.0;
};
