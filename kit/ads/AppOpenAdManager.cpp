/*
 * Keeps one app-open ad going round a cycle of load, show and load again. LoadAd makes the SDK
 * object on its first call and reuses it; a successful load publishes that same object through ad,
 * so a non-null ad means one is held for showing. Closing or failing to present clears ad and
 * starts the next load. The SDK's answers pass through OnMain, so the state is changed on the main
 * thread.
 */
#include "kit/ads/AppOpenAdManager.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "kit/ads/AdmobHandler_Vantrel.h"
#include "kit/core/MainThread.h"
#include "kit/core/NativeDialogType.h"
#include "kit/core/VantrelLibHandler_Vantrel.h"
#include "sdk/ads/AdNetwork.h"

using engine::Log;

namespace {

// The reference is resolved when the queued call runs, not when the event arrives, so an event
// whose manager is gone by then is dropped.
template <class Fn>
void OnMain(engine::Ref<AppOpenAdManager> self, Fn fn) {
  MainThread::Call([self, fn] {
    if (AppOpenAdManager* m = self.get()) fn(*m);
  });
}

constexpr double kMaxAgeHours = 4.0;

}  // namespace

void AppOpenAdManager::Awake() {
  if (!Instance) Instance = this;
}

void AppOpenAdManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// The ad unit id is read only when the object is made, so SetID has to come before the first
// LoadAd.
void AppOpenAdManager::LoadAd() {
  if (!object_) {
    object_ = sdk::AdNetwork::Get().CreateAd(sdk::AdKind::AppOpen, appOpenAdId);
    engine::Ref<AppOpenAdManager> self(this);
    sdk::AdListener l;
    l.onLoaded = [self] { OnMain(self, [](AppOpenAdManager& m) { m.OnLoadResult(true, ""); }); };
    // The error text is copied into the inner function, since the SDK's reference need not outlive
    // this callback.
    l.onFailedToLoad = [self](const std::string& e) { OnMain(self, [e](AppOpenAdManager& m) { m.OnLoadResult(false, e); }); };
    l.onShown = [self] { OnMain(self, [](AppOpenAdManager& m) { m.HandleAdDidPresentFullScreenContent(); }); };
    l.onClosed = [self] { OnMain(self, [](AppOpenAdManager& m) { m.HandleAdDidDismissFullScreenContent(); }); };
    l.onFailedToPresent = [self](const std::string& e) {
      OnMain(self, [e](AppOpenAdManager& m) { m.HandleAdFailedToPresentFullScreenContent(e); });
    };
    l.onImpression = [self] { OnMain(self, [](AppOpenAdManager& m) { m.HandleAdDidRecordImpression(); }); };
    l.onPaid = [self](const std::string& c, long long v) { OnMain(self, [c, v](AppOpenAdManager& m) { m.HandlePaidEvent(c, v); }); };
    // The listener is set before the first Load, so that no answer can be missed.
    object_->SetListener(l);
  }
  object_->Load();
}

// A failed load only logs its reason and leaves ad and loadTime as they were.
void AppOpenAdManager::OnLoadResult(bool loaded, const std::string& error) {
  if (!loaded) {
    Log::Info("Failed to load the ad. (reason: " + error + ")");
    return;
  }
  ad = object_;
  loadTime = std::chrono::system_clock::now();
}

bool AppOpenAdManager::IsAdAvailable() const {
  if (!ad) return false;
  // The age is a fractional number of hours: 3.5 hours after loading the ad still counts as
  // available, at exactly 4.0 it does not.
  double hours = std::chrono::duration<double, std::ratio<3600>>(std::chrono::system_clock::now() - loadTime).count();
  return hours < kMaxAgeHours;
}

void AppOpenAdManager::ShowAdIfAvailable() {
  if (!IsAdAvailable() || isShowingAd) return;
  // The update dialog is the one start-up step that waits for the player: nothing covers it.
  if (VantrelLibHandler_Vantrel::Instance && VantrelLibHandler_Vantrel::Instance->nativeDialogType == NativeDialogType::UPDATEPOPUP)
    return;
  // The age check above can pass while the SDK no longer has the ad; this call then shows nothing
  // and only starts a new load.
  if (!ad->IsLoaded()) {  // expired inside the SDK
    ad = nullptr;
    LoadAd();
    return;
  }
  // Counted before Show, because closing the ad brings the application back to the foreground,
  // which would otherwise ask for another app-open ad.
  if (AdmobHandler_Vantrel::Instance) AdmobHandler_Vantrel::Instance->SkipNextForeground();  // its own close
  ad->Show();
}

void AppOpenAdManager::HandleAdDidPresentFullScreenContent() {
  Log::Info("Displayed app open ad");
  isShowingAd = true;
}

void AppOpenAdManager::HandleAdDidDismissFullScreenContent() {
  Log::Info("Closed app open ad");
  // Cleared before LoadAd, so that the new load's result cannot be wiped by this step.
  ad = nullptr;
  isShowingAd = false;
  LoadAd();
}

void AppOpenAdManager::HandleAdFailedToPresentFullScreenContent(const std::string& error) {
  Log::Info("Failed to present the ad (reason: " + error + ")");
  ad = nullptr;
  isShowingAd = false;
  // Takes back the skip counted before Show: with none pending the count goes from 0 to 1 there
  // and returns to 0 here. Left standing, it would swallow a later, real return to the foreground.
  if (AdmobHandler_Vantrel::Instance) AdmobHandler_Vantrel::Instance->ForegroundNotComing();
  LoadAd();
}

void AppOpenAdManager::HandleAdDidRecordImpression() { Log::Info("Recorded ad impression"); }

void AppOpenAdManager::HandlePaidEvent(const std::string& currency, long long valueMicros) {
  char value[32];
  // The longest 64-bit value takes 20 characters with its sign, so 32 bytes hold it and the
  // terminator. The amount is logged in micros, unconverted.
  std::snprintf(value, sizeof value, "%lld", valueMicros);
  Log::Info("Received paid event. (currency: " + currency + ", value: " + value);
}
