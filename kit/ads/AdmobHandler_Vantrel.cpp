/*
 * Runs the AdMob interstitial, rewarded video and banners, and reports their outcomes to
 * PluginManager. Start creates the two full-screen ads; a request loads one, a show call presents
 * it, and the listeners bring the answers back through OnMain to the On... methods on the main
 * thread. Loading and showing flags mark which answer is awaited, so late or repeated ones are
 * dropped. Each banner kind has its own view, last position and retry record. A return to the
 * foreground shows the app-open ad, unless a full-screen ad of this class caused that return.
 */
#include "kit/ads/AdmobHandler_Vantrel.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "kit/ads/AppOpenAdManager.h"
#include "kit/analytics/FirebaseAnalyticsHandler_Vantrel.h"
#include "kit/core/MainThread.h"
#include "kit/core/PluginManager.h"
#include "kit/core/ServerDataHandler.h"
#include "kit/houseads/MenuAdHandler_Vantrel.h"

using engine::Log;
using engine::Settings;
using sdk::AdKind;

namespace {

// Sent as an int to OnRewardedEvent, which treats kClosed as the case left over once the other two
// are ruled out.
enum RewardedEvent { kEarned = 0, kClosed = 1, kFailedToPresent = 2 };

// Runs fn on the main thread with the handler, if it still exists then.
template <class Fn>
void OnMain(engine::Ref<AdmobHandler_Vantrel> self, Fn fn) {
  MainThread::Call([self, fn] {
    if (AdmobHandler_Vantrel* h = self.get()) fn(*h);
  });
}

// Null while there is no server data handler, so callers test it. The pointer reaches into that
// object and should not be kept across a co_await.
const BaseData* Config() { return ServerDataHandler::Instance ? &ServerDataHandler::Instance->BaseData : nullptr; }
bool Online() { return PluginManager::Instance && PluginManager::Instance->isInternetAvailable; }

}  // namespace

void AdmobHandler_Vantrel::Awake() {
  // The first handler keeps the role; a later one does not replace it, and OnDestroy clears the
  // pointer only for the handler that holds it.
  if (!Instance) Instance = this;
  // The ids have to be read before IntializeSDK runs, because CreateAd takes them.
  InterstitialAdID = Settings::GetString("AdmobHandler_Vantrel.InterstitialAdID");
  rewardedVideoAdID = Settings::GetString("AdmobHandler_Vantrel.rewardedVideoAdID");
  BannerAdId = Settings::GetString("AdmobHandler_Vantrel.BannerAdId");
  AppOpenAdId = Settings::GetString("AdmobHandler_Vantrel.AppOpenAdId");
}

void AdmobHandler_Vantrel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void AdmobHandler_Vantrel::Start() {
  IntializeSDK();
  if (AppOpenAdManager::Instance) {
    AppOpenAdManager::Instance->appOpenAdId = AppOpenAdId;
    AppOpenAdManager::Instance->LoadAd();
  }
  // The listener is held by the network object and can outlast this handler, so it captures a Ref
  // instead of this; once the handler is gone the call does nothing.
  engine::Ref<AdmobHandler_Vantrel> self(this);
  sdk::AdNetwork::Get().SetAppStateListener([self](bool foreground) {
    OnMain(self, [foreground](AdmobHandler_Vantrel& h) { h.OnAppStateChanged(foreground); });
  });
}

// Creates both ads and attaches their listeners but loads nothing; loading starts with a request.
void AdmobHandler_Vantrel::IntializeSDK() {
  sdk::AdNetwork& network = sdk::AdNetwork::Get();
  network.Initialize(nullptr);
  interstitial = network.CreateAd(AdKind::Interstitial, InterstitialAdID);
  interstitial->SetListener(InterstitialListener());
  rewardBasedVideo = network.CreateAd(AdKind::Rewarded, rewardedVideoAdID);
  rewardBasedVideo->SetListener(RewardedListener());
}

sdk::AdListener AdmobHandler_Vantrel::InterstitialListener() {
  engine::Ref<AdmobHandler_Vantrel> self(this);
  sdk::AdListener l;
  l.onLoaded = [self] { OnMain(self, [](AdmobHandler_Vantrel& h) { h.OnInterstitialResult(true, ""); }); };
  l.onFailedToLoad = [self](const std::string& e) {
    // The text is captured by copy, since the reference is only good during the callback and this
    // may run later.
    OnMain(self, [e](AdmobHandler_Vantrel& h) { h.OnInterstitialResult(false, e); });
  };
  l.onFailedToPresent = [self](const std::string& e) {
    OnMain(self, [e](AdmobHandler_Vantrel& h) {
      Log::Error("Admob interstitial failed to present: " + e);
      // Answers the SkipNextForeground made in ShowInterstialAd: an ad that did not appear brings
      // no return to the foreground to skip.
      h.ForegroundNotComing();
      h.OnInterstitialOver();
    });
  };
  l.onClosed = [self] { OnMain(self, [](AdmobHandler_Vantrel& h) { h.OnInterstitialOver(); }); };
  l.onImpression = [self] { OnMain(self, [](AdmobHandler_Vantrel& h) { h.OnAdImpression(AdKind::Interstitial); }); };
  l.onPaid = [self](const std::string& currency, long long micros) {
    OnMain(self, [currency, micros](AdmobHandler_Vantrel& h) { h.OnAdPaid(AdKind::Interstitial, currency, micros); });
  };
  return l;
}

sdk::AdListener AdmobHandler_Vantrel::RewardedListener() {
  engine::Ref<AdmobHandler_Vantrel> self(this);
  sdk::AdListener l;
  l.onLoaded = [self] { OnMain(self, [](AdmobHandler_Vantrel& h) { h.OnRewardedResult(true, ""); }); };
  l.onFailedToLoad = [self](const std::string& e) {
    OnMain(self, [e](AdmobHandler_Vantrel& h) { h.OnRewardedResult(false, e); });
  };
  l.onEarned = [self] { OnMain(self, [](AdmobHandler_Vantrel& h) { h.OnRewardedEvent(kEarned, ""); }); };
  l.onClosed = [self] { OnMain(self, [](AdmobHandler_Vantrel& h) { h.OnRewardedEvent(kClosed, ""); }); };
  l.onFailedToPresent = [self](const std::string& e) {
    OnMain(self, [e](AdmobHandler_Vantrel& h) { h.OnRewardedEvent(kFailedToPresent, e); });
  };
  l.onImpression = [self] { OnMain(self, [](AdmobHandler_Vantrel& h) { h.OnAdImpression(AdKind::Rewarded); }); };
  l.onPaid = [self](const std::string& currency, long long micros) {
    OnMain(self, [currency, micros](AdmobHandler_Vantrel& h) { h.OnAdPaid(AdKind::Rewarded, currency, micros); });
  };
  return l;
}

bool AdmobHandler_Vantrel::InFirstScene() const {
  auto& scenes = engine::Engine::Get().scenes();
  // Build index 0 is taken as the start-up scene, where ad results also move the start-up along.
  return scenes.BuildIndexOf(scenes.activeSceneName()) == 0;
}

// ---- Interstitial ----

void AdmobHandler_Vantrel::Initialize() {
  // Covers a call that comes before Start; LoadInterstitial uses the ad without a null check.
  if (!interstitial) IntializeSDK();
  const BaseData* b = Config();
  if (b && !b->MenuAds.empty() && b->MenuAds.front() == ADS::ADMOB) RequestInterstitial(RequestPage::Menu_Page);
}

void AdmobHandler_Vantrel::RequestInterstitial(RequestPage requestPage) { StartCoroutine(InterstitialRequestRoutine(requestPage)); }

engine::Co AdmobHandler_Vantrel::InterstitialRequestRoutine(RequestPage requestPage) {
  co_await engine::NextFrame();
  PluginManager* pm = PluginManager::Instance.get();
  if (!pm || !pm->isInternetAvailable) {
    // Nothing is asked for: the request is over, so the next one may start.
    if (pm && pm->LoadedAd == ADS::LOADING) pm->LoadedAd = ADS::NONE;
    co_return;
  }
  // The menu request ignores the ad-to-ad delay and leaves LoadedAd alone when an ad is already
  // there.
  if (requestPage == RequestPage::Menu_Page) {
    if (!IsInterstitialLoaded()) LoadInterstitial();
    co_return;
  }
  const BaseData* b = Config();
  float delay = b ? b->AdsDelay.AdToAdDelay : 0.0f;
  // With a delay of 30 and lastShown at 12, the request waits until lastShown is above 30; exactly
  // 30 is still held back. Without server data the delay counts as 0.
  if (pm->lastShown <= delay) {
    // Held back, not failed: the same entry loads once the ad-to-ad delay has passed.
    Log::Error("Admob Request Still In Delay Time");
    // Also ends when PluginManager is gone, as the wait could otherwise go on for good.
    auto passed = engine::WaitUntil([delay] { return !PluginManager::Instance || PluginManager::Instance->lastShown > delay; });
    co_await passed;
    // Fetched again, because the pointer from before the wait may no longer be valid.
    pm = PluginManager::Instance.get();
    if (!pm) co_return;
  }
  // Checked after the wait, so an ad that arrived meanwhile is used instead of requested again.
  // LoadedAd is set directly, as no load result will follow to set it.
  if (IsInterstitialLoaded()) {
    Log::Error("Admob Request Loaded");
    pm->LoadedAd = ADS::ADMOB;
    co_return;
  }
  LoadInterstitial();
}

void AdmobHandler_Vantrel::LoadInterstitial() {
  // Set before Load, since OnInterstitialResult drops an answer that comes while this is false.
  interstitialLoading_ = true;
  interstitial->Load();
}

void AdmobHandler_Vantrel::OnInterstitialResult(bool loaded, const std::string& error) {
  if (!interstitialLoading_) return;
  interstitialLoading_ = false;
  PluginManager* pm = PluginManager::Instance.get();
  if (!loaded) Log::Error("Admob Request Failed");
  // Success and failure both count as initialised here, so a failed load still lets PluginManager
  // know that the first attempt is over.
  if (InFirstScene()) {
    isIntialized = true;
    if (pm) pm->OnAdmobInitialized();
  }
  if (!pm) return;
  if (loaded) {
    // Restarts the count behind the ad-to-ad delay at the moment of loading, so the next non-menu
    // request is held back from here.
    pm->lastShown = 0.0f;
    Log::Error("Admob Request Loaded");
    pm->LoadedAd = ADS::ADMOB;
    pm->OnInterstitialLoaded();
    return;
  }
  Log::Info("Admob interstitial: " + error);
  pm->InterstitialFailover();
}

void AdmobHandler_Vantrel::ShowInterstialAd() {
  if (!IsInterstitialLoaded()) return;
  // Closing the ad brings the app back to the foreground; without this, OnAppStateChanged would
  // answer that with an app-open ad. It is arranged before Show so that it is in place when the
  // return comes.
  SkipNextForeground();
  interstitialShowing_ = true;
  interstitial->Show();
}

// Closed, or never presented: either way the show is over. One shown from the first scene is the
// start-up's, which goes on from here (a show that could not be presented must not hold it).
void AdmobHandler_Vantrel::OnInterstitialOver() {
  // The first of closed and failed ends the show; a second answer finds the flag down, so
  // LoadGameScene is not called twice for one show.
  if (!interstitialShowing_) return;
  interstitialShowing_ = false;
  if (InFirstScene()) OnAdCloseMainThread();
}

void AdmobHandler_Vantrel::OnAdCloseMainThread() {
  if (MenuAdHandler_Vantrel::Instance) MenuAdHandler_Vantrel::Instance->LoadGameScene();
}

// ---- Rewarded ----

void AdmobHandler_Vantrel::RequestRewardBasedVideo() {
  PluginManager* pm = PluginManager::Instance.get();
  if (!pm || !rewardBasedVideo) return;
  // An ad still in hand is marked as ready without a new load, and OnRewardedLoaded is not called
  // in this case.
  if (IsRewardedVideoLoaded()) {
    Log::Error("Admob Rewarded Video Request Loaded");
    pm->LoadedRewardedAd = ADS::ADMOB;
    return;
  }
  // Raised ahead of Load for the same reason as the interstitial's flag: OnRewardedResult ignores
  // answers nobody waits for.
  rewardedLoading_ = true;
  rewardBasedVideo->Load();
}

void AdmobHandler_Vantrel::OnRewardedResult(bool loaded, const std::string& error) {
  if (!rewardedLoading_) return;
  rewardedLoading_ = false;
  PluginManager* pm = PluginManager::Instance.get();
  if (!pm) return;
  if (loaded) {
    Log::Error("Admob Rewarded Video Request Loaded");
    pm->LoadedRewardedAd = ADS::ADMOB;
    pm->OnRewardedLoaded();
    return;
  }
  Log::Error("Admob Rewarded Video Request Failed");
  Log::Info("Admob rewarded video: " + error);
  pm->RewardedFailover();
}

void AdmobHandler_Vantrel::ShowRewardedVideo() {
  rewardedShowing_ = true;
  // Cleared for each show, so a reward earned earlier cannot be paid out for this one.
  rewardedEarned_ = false;
  SkipNextForeground();
  rewardBasedVideo->Show();
}

// An earned reward is handed on when the ad has closed. On a phone the game's loop stands still
// behind a full-screen ad, so the reward queued at "earned" runs after the close; here the loop
// goes on under the overlay, and a resumed truck would drive, and a coins toast fade, behind the
// end card.
void AdmobHandler_Vantrel::OnRewardedEvent(int event, const std::string& error) {
  PluginManager* pm = PluginManager::Instance.get();
  if (!rewardedShowing_) return;  // no show in progress: a late or repeated answer
  if (event == kEarned) {
    rewardedEarned_ = true;
    return;
  }
  rewardedShowing_ = false;
  if (!pm) return;
  // Earned then closed ends here with the reward handed on; closed alone goes past this to the
  // lines below.
  if (rewardedEarned_) {
    pm->OnRewardedVideoFinished();
    return;
  }
  // The ad is used up or unusable, so the mark is cleared before a new request can set it again.
  pm->LoadedRewardedAd = ADS::NONE;
  if (event == kFailedToPresent) {
    Log::Error("Admob Rewarded Video Failed To Present: " + error);
    ForegroundNotComing();
    pm->OnRewardedVideoFailedToPresent();
    return;
  }
  // Left early: the next ad is requested first, then PluginManager learns that no reward is due. A
  // failed show returns above without a request from here.
  pm->RequestRewardedVideoAd();
  pm->OnRewardVideoMiddleClosed();
}

// ---- Impressions and revenue ----

// The same log lines as the app-open ad's, and one analytics event each, so a game maker sees
// what the full-screen ads earned.
void AdmobHandler_Vantrel::OnAdImpression(AdKind kind) {
  Log::Info("Recorded ad impression");
  if (FirebaseAnalyticsHandler_Vantrel::Instance)
    FirebaseAnalyticsHandler_Vantrel::Instance->LogEvent("ad_impression", nlohmann::json{{"ad_format", sdk::ToString(kind)}});
}

// The value is in millionths of the currency unit, so 2500 means 0.0025; it is logged and sent
// unconverted, together with its currency.
void AdmobHandler_Vantrel::OnAdPaid(AdKind kind, const std::string& currency, long long valueMicros) {
  Log::Info("Received paid event. (currency: " + currency + ", value: " + std::to_string(valueMicros));
  if (FirebaseAnalyticsHandler_Vantrel::Instance)
    FirebaseAnalyticsHandler_Vantrel::Instance->LogEvent(
        "ad_paid", nlohmann::json{{"ad_format", sdk::ToString(kind)}, {"currency", currency}, {"value_micros", valueMicros}});
}

// ---- Banners ----

bool AdmobHandler_Vantrel::IsBannerAdAvailable() const { return Online() && Config() && Config()->isBannerAdAvailable; }
// Like the other two checks, false while offline or without server data, whatever the flag says.
bool AdmobHandler_Vantrel::IsMiniBannerAdAvailable() const { return Online() && Config() && Config()->isMiniBannerAdAvailable; }
bool AdmobHandler_Vantrel::IsAdaptiveBannerAdAvailable() const {
  return Online() && Config() && Config()->isAdaptiveBannerAdAvailable;
}

const std::shared_ptr<sdk::BannerView>& AdmobHandler_Vantrel::ViewOf(BannerType type) const {
  // Any type other than the first two gets the adaptive view.
  return type == BannerType::Banner ? bannerView : type == BannerType::MiniBanner ? MiniBannerView : AdaptiveBannerView;
}

std::shared_ptr<sdk::BannerView>& AdmobHandler_Vantrel::ViewOf(BannerType type) {
  // Reuses the const lookup so the mapping exists once; casting const away is valid because this
  // object is not const here.
  return const_cast<std::shared_ptr<sdk::BannerView>&>(std::as_const(*this).ViewOf(type));
}

// Shown again at its position, a view keeps its ad (no new request) unless its load failed:
// then it loads again, but no sooner than the back-off allows.
void AdmobHandler_Vantrel::ShowBannerKind(BannerType type, int adPosition) {
  // Indexed by the BannerType value, as bannerRetry_ is, so the order must match that enum.
  static constexpr sdk::AdSize kSizes[] = {sdk::AdSize::MediumRectangle, sdk::AdSize::Banner, sdk::AdSize::AdaptiveBanner};
  const bool available = type == BannerType::Banner       ? IsBannerAdAvailable()
                         : type == BannerType::MiniBanner ? IsMiniBannerAdAvailable()
                                                          : IsAdaptiveBannerAdAvailable();
  // Leaves before anything is changed, so a refused call neither moves a visible banner nor marks
  // it as wanted.
  if (!available || adPosition < 0 || adPosition >= sdk::kAdPositions) return;
  std::shared_ptr<sdk::BannerView>& view = ViewOf(type);
  int& previous = type == BannerType::Banner       ? PreviousBannerViewAdPosition
                  : type == BannerType::MiniBanner ? PreviousMiniBannerViewAdPosition
                                                   : PreviousAdapterBannerViewAdPosition;
  BannerRetry& retry = bannerRetry_[static_cast<int>(type)];
  retry.wanted = true;
  if (view && adPosition == previous) {
    view->Show();
    // A reload whose wait ran out while the banner was hidden leaves failed set and nothing
    // pending. Reporting the failure again starts a new wait instead of loading at once.
    if (retry.failed && !retry.pending) OnBannerResult(type, view.get(), false, "shown again");
    return;
  }
  // The position is given at creation, so moving a banner means destroying its view and requesting
  // a new ad.
  if (view) view->Destroy();
  view = sdk::AdNetwork::Get().CreateBanner(BannerAdId, kSizes[static_cast<int>(type)], static_cast<sdk::AdPosition>(adPosition));
  engine::Ref<AdmobHandler_Vantrel> self(this);
  // Serves to recognise the view in OnBannerResult and is compared there, not dereferenced, so it
  // may outlive the view.
  const sdk::BannerView* id = view.get();
  sdk::AdListener l;
  l.onLoaded = [self, type, id] { OnMain(self, [type, id](AdmobHandler_Vantrel& h) { h.OnBannerResult(type, id, true, ""); }); };
  l.onFailedToLoad = [self, type, id](const std::string& e) {
    OnMain(self, [type, id, e](AdmobHandler_Vantrel& h) { h.OnBannerResult(type, id, false, e); });
  };
  view->SetListener(std::move(l));
  // A wait started for the old view may still be running. It finds failed cleared and leaves the
  // new view alone, or reloads it if that one has failed as well.
  retry.failed = false;
  view->Load();
  previous = adPosition;
}

// A result of a replaced view is passed over. A failure reloads the view once the wait is over,
// if it is still wanted then: one request per wait, never a loop.
void AdmobHandler_Vantrel::OnBannerResult(BannerType type, const sdk::BannerView* view, bool loaded, const std::string& error) {
  if (ViewOf(type).get() != view) return;
  BannerRetry& retry = bannerRetry_[static_cast<int>(type)];
  if (loaded) {
    retry.failed = false;
    // After a success the next failure starts again from the first wait.
    retry.delay.Reset();
    return;
  }
  // Recorded before the early return, so a banner that fails while hidden is retried when it is
  // shown again.
  retry.failed = true;
  if (retry.pending || !retry.wanted) return;
  const float wait = retry.delay.Next(Settings::GetFloat("AdNetwork.retryDelay", 2.0f));
  Log::Info("Admob banner: " + error + "; loading again in " + std::to_string(wait) + " s");
  retry.pending = true;
  StartCoroutine(BannerReload(type, wait));
}

engine::Co AdmobHandler_Vantrel::BannerReload(BannerType type, float wait) {
  co_await engine::WaitForSecondsRealtime(wait);
  BannerRetry& retry = bannerRetry_[static_cast<int>(type)];
  // Cleared before the checks; if it stayed set after an early exit, later failures would not
  // schedule a reload.
  retry.pending = false;
  // Looked up after the wait, since the view may have been replaced during it.
  std::shared_ptr<sdk::BannerView>& view = ViewOf(type);
  // When offline, failed stays set, so showing the banner again at the same position starts
  // another wait.
  if (!view || !retry.failed || !retry.wanted || !Online()) co_return;
  retry.failed = false;
  view->Load();
}

void AdmobHandler_Vantrel::HideBannerKind(BannerType type) {
  // Does not stop a running wait, but makes it end without a load. The view is kept, so showing it
  // again at the same position needs no new ad.
  bannerRetry_[static_cast<int>(type)].wanted = false;
  if (std::shared_ptr<sdk::BannerView>& view = ViewOf(type)) view->Hide();
}

void AdmobHandler_Vantrel::ShowBannerView(int adPosition) { ShowBannerKind(BannerType::Banner, adPosition); }
void AdmobHandler_Vantrel::ShowMiniBannerView(int adPosition) { ShowBannerKind(BannerType::MiniBanner, adPosition); }
void AdmobHandler_Vantrel::ShowAdaptiveBannerView(int adPosition) { ShowBannerKind(BannerType::AdaptiveBanner, adPosition); }
void AdmobHandler_Vantrel::HideBannerView() { HideBannerKind(BannerType::Banner); }
void AdmobHandler_Vantrel::HideMiniBannerView() { HideBannerKind(BannerType::MiniBanner); }
void AdmobHandler_Vantrel::HideAdaptiveBannerView() { HideBannerKind(BannerType::AdaptiveBanner); }

bool AdmobHandler_Vantrel::BannerVisible(BannerType type) const {
  const std::shared_ptr<sdk::BannerView>& view = ViewOf(type);
  // False as well when no view of this type has been created.
  return view && view->visible();
}

// ---- App-open ----

void AdmobHandler_Vantrel::OnAppStateChanged(bool foreground) {
  Log::Info(std::string("App State is ") + (foreground ? "Foreground" : "Background"));
  if (!foreground) return;
  // One return uses up one skip: after an interstitial closes, that return is passed over and the
  // following one may show the app-open ad.
  if (skipForegrounds_ > 0) {
    --skipForegrounds_;
    return;
  }
  if (AppOpenAdManager::Instance) AppOpenAdManager::Instance->ShowAdIfAvailable();
}
