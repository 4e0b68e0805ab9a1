#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "sdk/ads/FullScreenAd.h"

// The app-open ad: loaded at start and after each showing, shown when the application comes
// back to the foreground (AdmobHandler_Vantrel decides when), never over the version-update
// dialog and never while one is on screen. An ad loaded 4 hours ago or more is not shown.
class AppOpenAdManager : public engine::Component {
 public:
  static inline engine::Ref<AppOpenAdManager> Instance;
  // The loaded, not yet shown ad (null when none is held).
  std::shared_ptr<sdk::FullScreenAd> ad;
  std::string appOpenAdId;
  bool isShowingAd = false;
  std::chrono::system_clock::time_point loadTime;

  void LoadAd();
  void ShowAdIfAvailable();
  void SetID(const std::string& id) { appOpenAdId = id; }
  bool IsAdAvailable() const;

  // The ad's events, on the main thread.
  void HandleAdDidDismissFullScreenContent();
  void HandleAdFailedToPresentFullScreenContent(const std::string& error);
  void HandleAdDidPresentFullScreenContent();
  void HandleAdDidRecordImpression();
  void HandlePaidEvent(const std::string& currency, long long valueMicros);

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnLoadResult(bool loaded, const std::string& error);
  // The SDK ad object, made once and reused for every load.
  std::shared_ptr<sdk::FullScreenAd> object_;
};
