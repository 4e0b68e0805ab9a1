#include "kit/ads/AdmobHandler_Vantrel.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "kit/ads/AppOpenAdManager.h"
#include "kit/core/MainThread.h"
#include "kit/core/PluginManager.h"
#include "kit/core/ServerDataHandler.h"

using engine::Log;
using engine::Settings;
using sdk::AdKind;

namespace {

enum RewardedEvent { kEarned = 0, kClosed = 1, kFailedToPresent = 2 };

// Runs fn on the main thread with the handler, if it still exists then.
template <class Fn>
void OnMain(engine::Ref<AdmobHandler_Vantrel> self, Fn fn) {
  MainThread::Call([self, fn] {
    if (AdmobHandler_Vantrel* h = self.get()) fn(*h);
  });
}

const BaseData* Config() { return ServerDataHandler::Instance ? &ServerDataHandler::Instance->BaseData : nullptr; }
bool Online() { return PluginManager::Instance && PluginManager::Instance->isInternetAvailable; }

}  // namespace

void AdmobHandler_Vantrel::Awake() {
  if (!Instance) Instance = this;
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
  engine::Ref<AdmobHandler_Vantrel> self(this);
  sdk::AdNetwork::Get().SetAppStateListener([self](bool foreground) {
    OnMain(self, [foreground](AdmobHandler_Vantrel& h) { h.OnAppStateChanged(foreground); });
  });
}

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
    OnMain(self, [e](AdmobHandler_Vantrel& h) { h.OnInterstitialResult(false, e); });
  };
  l.onFailedToPresent = [self](const std::string& e) {
    OnMain(self, [e](AdmobHandler_Vantrel& h) {
      Log::Error("Admob interstitial failed to present: " + e);
      h.ForegroundNotComing();
    });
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
  return l;
}

bool AdmobHandler_Vantrel::InFirstScene() const {
  auto& scenes = engine::Engine::Get().scenes();
  return scenes.BuildIndexOf(scenes.activeSceneName()) == 0;
}

// ---- Interstitial ----

void AdmobHandler_Vantrel::Initialize() {
  if (!interstitial) IntializeSDK();
  const BaseData* b = Config();
  if (b && !b->MenuAds.empty() && b->MenuAds.front() == ADS::ADMOB) RequestInterstitial(RequestPage::Menu_Page);
}

void AdmobHandler_Vantrel::RequestInterstitial(RequestPage requestPage) { StartCoroutine(InterstitialRequestRoutine(requestPage)); }

engine::Co AdmobHandler_Vantrel::InterstitialRequestRoutine(RequestPage requestPage) {
  co_await engine::NextFrame();
  PluginManager* pm = PluginManager::Instance;
  if (!pm || !pm->isInternetAvailable) {
    // Nothing is asked for: the request is over, so the next one may start.
    if (pm && pm->LoadedAd == ADS::LOADING) pm->LoadedAd = ADS::NONE;
    co_return;
  }
  if (requestPage == RequestPage::Menu_Page) {
    if (!IsInterstitialLoaded()) LoadInterstitial();
    co_return;
  }
  const BaseData* b = Config();
  float delay = b ? b->AdsDelay.AdToAdDelay : 0.0f;
  if (pm->lastShown <= delay) {
    // Held back, not failed: the same entry loads once the ad-to-ad delay has passed.
    Log::Error("Admob Request Still In Delay Time");
    auto passed = engine::WaitUntil([delay] { return !PluginManager::Instance || PluginManager::Instance->lastShown > delay; });
    co_await passed;
    pm = PluginManager::Instance;
    if (!pm) co_return;
  }
  if (IsInterstitialLoaded()) {
    Log::Error("Admob Request Loaded");
    pm->LoadedAd = ADS::ADMOB;
    co_return;
  }
  LoadInterstitial();
}

void AdmobHandler_Vantrel::LoadInterstitial() {
  interstitialLoading_ = true;
  interstitial->Load();
}

void AdmobHandler_Vantrel::OnInterstitialResult(bool loaded, const std::string& error) {
  if (!interstitialLoading_) return;
  interstitialLoading_ = false;
  PluginManager* pm = PluginManager::Instance;
  if (!loaded) Log::Error("Admob Request Failed");
  if (InFirstScene()) {
    isIntialized = true;
    if (pm) pm->OnAdmobInitialized();
  }
  if (!pm) return;
  if (loaded) {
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
  SkipNextForeground();
  interstitial->Show();
}

// ---- Rewarded ----

void AdmobHandler_Vantrel::RequestRewardBasedVideo() {
  PluginManager* pm = PluginManager::Instance;
  if (!pm || !rewardBasedVideo) return;
  if (IsRewardedVideoLoaded()) {
    Log::Error("Admob Rewarded Video Request Loaded");
    pm->LoadedRewardedAd = ADS::ADMOB;
    return;
  }
  rewardedLoading_ = true;
  rewardBasedVideo->Load();
}

void AdmobHandler_Vantrel::OnRewardedResult(bool loaded, const std::string& error) {
  if (!rewardedLoading_) return;
  rewardedLoading_ = false;
  PluginManager* pm = PluginManager::Instance;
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
  // A paid video whose close is still on its way counts as over; its close, which arrives
  // before anything of the next show, is then passed over.
  if (rewardedShowing_ && rewardedEarned_) ++staleCloses_;
  rewardedShowing_ = true;
  rewardedEarned_ = false;
  SkipNextForeground();
  rewardBasedVideo->Show();
}

void AdmobHandler_Vantrel::OnRewardedEvent(int event, const std::string& error) {
  PluginManager* pm = PluginManager::Instance;
  if (event == kClosed && staleCloses_ > 0) {
    --staleCloses_;
    return;
  }
  if (!rewardedShowing_) return;  // no show in progress: a late or repeated answer
  if (event == kEarned) {
    if (rewardedEarned_) return;
    rewardedEarned_ = true;
    if (pm) pm->OnRewardedVideoFinished();
    return;
  }
  rewardedShowing_ = false;
  if (event == kClosed && rewardedEarned_) return;  // the close after a reward reports nothing more
  if (!pm) return;
  pm->LoadedRewardedAd = ADS::NONE;
  if (event == kFailedToPresent) {
    Log::Error("Admob Rewarded Video Failed To Present: " + error);
    ForegroundNotComing();
    pm->OnRewardedVideoFailedToPresent();
    return;
  }
  pm->RequestRewardedVideoAd();
  pm->OnRewardVideoMiddleClosed();
}

// ---- Banners ----

bool AdmobHandler_Vantrel::IsBannerAdAvailable() const { return Online() && Config() && Config()->isBannerAdAvailable; }
bool AdmobHandler_Vantrel::IsMiniBannerAdAvailable() const { return Online() && Config() && Config()->isMiniBannerAdAvailable; }
bool AdmobHandler_Vantrel::IsAdaptiveBannerAdAvailable() const {
  return Online() && Config() && Config()->isAdaptiveBannerAdAvailable;
}

void AdmobHandler_Vantrel::ShowBannerKind(std::shared_ptr<sdk::BannerView>& view, int& previous, sdk::AdSize size,
                                          int adPosition, bool available) {
  if (!available || adPosition < 0 || adPosition >= sdk::kAdPositions) return;
  if (view && adPosition == previous) {
    view->Show();
    return;
  }
  if (view) view->Destroy();
  view = sdk::AdNetwork::Get().CreateBanner(BannerAdId, size, static_cast<sdk::AdPosition>(adPosition));
  view->Load();
  previous = adPosition;
}

void AdmobHandler_Vantrel::ShowBannerView(int adPosition) {
  ShowBannerKind(bannerView, PreviousBannerViewAdPosition, sdk::AdSize::MediumRectangle, adPosition, IsBannerAdAvailable());
}
void AdmobHandler_Vantrel::ShowMiniBannerView(int adPosition) {
  ShowBannerKind(MiniBannerView, PreviousMiniBannerViewAdPosition, sdk::AdSize::Banner, adPosition, IsMiniBannerAdAvailable());
}
void AdmobHandler_Vantrel::ShowAdaptiveBannerView(int adPosition) {
  ShowBannerKind(AdaptiveBannerView, PreviousAdapterBannerViewAdPosition, sdk::AdSize::AdaptiveBanner, adPosition,
                 IsAdaptiveBannerAdAvailable());
}
void AdmobHandler_Vantrel::HideBannerView() {
  if (bannerView) bannerView->Hide();
}
void AdmobHandler_Vantrel::HideMiniBannerView() {
  if (MiniBannerView) MiniBannerView->Hide();
}
void AdmobHandler_Vantrel::HideAdaptiveBannerView() {
  if (AdaptiveBannerView) AdaptiveBannerView->Hide();
}

bool AdmobHandler_Vantrel::BannerVisible(BannerType type) const {
  const std::shared_ptr<sdk::BannerView>& view =
      type == BannerType::Banner ? bannerView : type == BannerType::MiniBanner ? MiniBannerView : AdaptiveBannerView;
  return view && view->visible();
}

// ---- App-open ----

void AdmobHandler_Vantrel::OnAppStateChanged(bool foreground) {
  Log::Info(std::string("App State is ") + (foreground ? "Foreground" : "Background"));
  if (!foreground) return;
  if (skipForegrounds_ > 0) {
    --skipForegrounds_;
    return;
  }
  if (AppOpenAdManager::Instance) AppOpenAdManager::Instance->ShowAdIfAvailable();
}
