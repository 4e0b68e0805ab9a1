#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "kit/ads/RequestPage.h"
#include "kit/core/AdRetryDelay.h"
#include "sdk/ads/AdNetwork.h"

// The only component that talks to the ad SDK: one interstitial and one rewarded ad object,
// up to three banner views, the app-open ad through AppOpenAdManager. Every SDK answer reaches
// the plugin manager's ad state only through MainThread, and each answer is taken once: the
// listeners are set once per ad object, and a show's outcome is matched to the show in progress.
// Lives on the first scene's "PluginManager" object; ad unit ids from the settings
// "AdmobHandler_Vantrel.*".
class AdmobHandler_Vantrel : public engine::Component {
 public:
  // Banner kinds: the medium rectangle, the standard banner, the anchored adaptive banner.
  enum class BannerType : int { Banner = 0, MiniBanner = 1, AdaptiveBanner = 2 };

  static inline engine::Ref<AdmobHandler_Vantrel> Instance;
  bool isIntialized = false;
  std::string InterstitialAdID;
  std::string rewardedVideoAdID;
  std::string BannerAdId;
  std::string AppOpenAdId;
  std::shared_ptr<sdk::FullScreenAd> interstitial;
  std::shared_ptr<sdk::FullScreenAd> rewardBasedVideo;
  std::shared_ptr<sdk::BannerView> bannerView;
  int PreviousBannerViewAdPosition = -1;
  std::shared_ptr<sdk::BannerView> MiniBannerView;
  int PreviousMiniBannerViewAdPosition = -1;
  std::shared_ptr<sdk::BannerView> AdaptiveBannerView;
  int PreviousAdapterBannerViewAdPosition = -1;

  // Starts the SDK and makes the interstitial and rewarded ad objects.
  void IntializeSDK();
  // Menu entry point: an interstitial request for the menu page when the menu list starts with ADMOB.
  void Initialize();
  // Starts the interstitial request routine.
  void RequestInterstitial(RequestPage requestPage);
  bool IsInterstitialLoaded() const { return interstitial && interstitial->IsLoaded(); }
  void ShowInterstialAd();
  // An interstitial show was started and has not closed (or failed to present) yet.
  bool interstitialShowing() const { return interstitialShowing_; }
  // The start-up interstitial is over: the first scene is left through the house-ad handler.
  void OnAdCloseMainThread();

  void ShowBannerView(int adPosition);
  void ShowMiniBannerView(int adPosition);
  void ShowAdaptiveBannerView(int adPosition);
  void HideBannerView();
  void HideMiniBannerView();
  void HideAdaptiveBannerView();
  bool IsBannerAdAvailable() const;
  bool IsMiniBannerAdAvailable() const;
  bool IsAdaptiveBannerAdAvailable() const;
  // The view of a kind is on screen.
  bool BannerVisible(BannerType type) const;

  void RequestRewardedVideo() { RequestRewardBasedVideo(); }
  void RequestRewardBasedVideo();
  bool IsRewardedVideoLoaded() const { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }
  // Shows the loaded video; the outcome comes back once, as OnRewardedVideoFinished,
  // OnRewardVideoMiddleClosed or OnRewardedVideoFailedToPresent of the plugin manager.
  void ShowRewardedVideo();
  // The SDK's application-state notifier: a return to the foreground may show an app-open ad.
  void OnAppStateChanged(bool foreground);
  // One more return to the foreground ends a visit elsewhere (another full-screen ad, the store
  // page): it shows no app-open ad. Counted, since one ad's return may arrive after the next
  // ad was asked for.
  void SkipNextForeground() { ++skipForegrounds_; }
  // A full-screen ad that did not come up sends the application nowhere.
  void ForegroundNotComing() {
    if (skipForegrounds_ > 0) --skipForegrounds_;
  }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Co InterstitialRequestRoutine(RequestPage requestPage);
  void LoadInterstitial();
  void OnInterstitialResult(bool loaded, const std::string& error);
  void OnInterstitialOver();
  // Impression and revenue of an interstitial or rewarded ad: logged and recorded for analytics.
  void OnAdImpression(sdk::AdKind kind);
  void OnAdPaid(sdk::AdKind kind, const std::string& currency, long long valueMicros);
  void OnRewardedResult(bool loaded, const std::string& error);
  void OnRewardedEvent(int event, const std::string& error);
  sdk::AdListener InterstitialListener();
  sdk::AdListener RewardedListener();
  bool InFirstScene() const;
  void ShowBannerKind(BannerType type, int adPosition);
  void HideBannerKind(BannerType type);
  const std::shared_ptr<sdk::BannerView>& ViewOf(BannerType type) const;
  std::shared_ptr<sdk::BannerView>& ViewOf(BannerType type);
  void OnBannerResult(BannerType type, const sdk::BannerView* view, bool loaded, const std::string& error);
  engine::Co BannerReload(BannerType type, float wait);

  bool interstitialLoading_ = false;
  bool interstitialShowing_ = false;
  bool rewardedLoading_ = false;
  // A rewarded show that has not closed yet; `rewardedEarned_` once its reward was earned.
  bool rewardedShowing_ = false;
  bool rewardedEarned_ = false;
  int skipForegrounds_ = 0;
  // Per banner kind: its view's last load failed, the game wants it on screen, a reload waits;
  // the wait doubles with each failure (from "AdNetwork.retryDelay", up to a minute).
  struct BannerRetry {
    bool failed = false;
    bool wanted = false;
    bool pending = false;
    AdRetryDelay delay;
  };
  std::array<BannerRetry, 3> bannerRetry_;
};
