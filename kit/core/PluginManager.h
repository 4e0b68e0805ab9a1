#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/platform/DateTime.h"
#include "kit/core/ADS.h"
#include "kit/core/NativeShare.h"
#include "kit/core/RewardType_Vantrel.h"

namespace engine {
class GameObject;
}

// The hub of the service kit: runs the start-up sequence (internet check, server time, the
// kit's data record, remote configuration, version check, hand-off to NextScene), holds the ad
// state the placement policy works on, and offers toasts, dialogs, store links and forwarders.
// Lives on the first scene's "PluginManager" object, which survives every scene load.
// Configuration comes from the settings "PluginManager.*".
class PluginManager : public engine::Component {
 public:
  using RewardVideoCallback = std::function<void(bool rewarded)>;

  std::string CommonDataURL;
  std::string BaseDataURL;
  static inline PluginManager* Instance = nullptr;
  bool isPotraitGame = false;
  std::string NextScene = "MenuScene";
  engine::Ref<engine::GameObject> toastPopUp;
  // Encoded picture of the exit page's featured game, as downloaded.
  std::string gameExitTexture;
  float lastShown = 0.0f;
  bool isInternetAvailable = false;
  engine::DateTime currentDateTime;
  ADS LoadedAd = ADS::NONE;
  static inline int RotationInterstitialAdsPreference = -1;
  static inline int RotationRewardedAdsPreference = -1;
  int RequestInterstitialIndex = 0;
  int BackupRotationalInterstitialAdsCountInGame = 0;
  int BackupRotationalRewardedAdsCountInGame = 0;
  ADS LoadedRewardedAd = ADS::NONE;
  int RewardedVideoAdIndex = 0;
  int RewardedVideoAdsCount = 0;
  RewardType_Vantrel RewardPlacement = RewardType_Vantrel::Revive;
  static inline int LevelFailCount = 0;
  RewardVideoCallback RewardSuccessEvent;

  // Start-up and hand-off.
  void RequestingServerData();
  void OnServerDataLoaded();
  void CheckGameUpdatedVersion();
  void StartupInitializeTasks() { CheckGameUpdatedVersion(); }
  void ShowUpdateVersionDailog();
  void OnUpdateVersionCancel() { LoadNextScene(); }
  void ContinueToGame() { LoadNextScene(); }
  void OnAdmobInitialized() { LoadNextScene(); }
  void OnVantrelAdLoaded() { LoadNextScene(); }
  // Loads NextScene (every call loads it again; there is no guard).
  void LoadNextScene();
  void OnDataLoaded();
  void OnGifAdLoaded();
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

  // Forwarders; the Play Games, analytics and login handlers join in later builds, and until
  // then these find no target and do nothing.
  void ShowAcheivments() {}
  void ShowLeaderboard() {}
  void UnlockAchievment(const std::string& /*id*/) {}
  void PushScoreToLeaderboard(const std::string& /*id*/, long long /*score*/) {}
  void GoogleSignIn() {}
  void GoogleSignInOnStart() {}
  void OnSignIn(bool isSignIn);
  void OnSignOut(bool isSignIn);
  void Login(int /*loginType*/) {}
  void SetReachedPage(const std::string& /*page*/) {}
  void SetReachedPage(const std::string& /*page*/, int /*levelNo*/) {}

  // Ad requests the game's facade makes. The ad network handler and the placement policy arrive
  // in a later build; until then a request is accepted and nothing is loaded or shown.
  void RequestRewardedVideoAd() {}
  void RequestInterstitial() {}
  // bannerType: the ad network handler's banner kind (Banner 0, MiniBanner 1, AdaptiveBanner 2);
  // adPosition: the SDK's banner position (Top 0).
  void ShowBanner(int /*bannerType*/, int /*adPosition*/) {}
  void ShowLevelCompletedInterstitialAd() {}
  void ShowLevelFailedInterstitialAd() {}
  void ShowPauseToHomeInterstitalAd() {}
  void HideBanner(int /*bannerType*/) {}
  void ShowRewardedVideoAd() {}
  // Registers the outcome callback, then asks for a video. With no ad network no video plays,
  // so no outcome arrives and the callback is never called: no reward without a video.
  void ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback) {
    RewardSuccessEvent = std::move(SuccessCallback);
    ShowRewardedVideoAd();
  }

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
  int nextSceneLoads_ = 0;
};
