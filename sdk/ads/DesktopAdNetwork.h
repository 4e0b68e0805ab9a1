#pragma once
#include <array>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "sdk/ads/AdCreatives.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/AdWorker.h"

namespace sdk {

class DesktopAd;
class DesktopBanner;

// The ad network of the desktop build, owned by the engine. Settings decide its answers:
// "AdNetwork.fillRate.<kind>" (0 to 1, drawn from the run's seed), "AdNetwork.fillSequence.<kind>"
// (a list of "fill"/"nofill" used first), "AdNetwork.latency" (seconds), and
// "AdNetwork.failToPresent.<kind>"; every load fails with "Network error" while the program sees
// no network. Full-screen ads are drawn by the AdOverlay, which takes every input while one is up.
class DesktopAdNetwork : public AdNetwork, public engine::EngineSystem {
 public:
  DesktopAdNetwork();
  ~DesktopAdNetwork() override;

  void Initialize(std::function<void()> done) override;
  std::shared_ptr<FullScreenAd> CreateAd(AdKind kind, const std::string& adUnitId) override;
  std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
  void SetAppStateListener(std::function<void(bool foreground)> listener) override;
  std::string onScreen() const override;

  // While a full-screen ad is up, the game hears no keys, buttons or pointer.
  void Input() override;
  bool Busy() const override;

  // The answer to one load, decided when it is asked for.
  struct Decision {
    bool filled = false;
    std::string error;
    AdCreative creative;
  };
  Decision Decide(AdKind kind);
  double latency() const;
  bool FailToPresent(AdKind kind) const;
  // Puts an ad on screen; false when another is up.
  bool Present(std::shared_ptr<DesktopAd> ad, const AdCreative& creative);
  // Tells the application-state listener (on the network's thread).
  void NotifyAppState(bool foreground);
  AdWorker& worker() { return worker_; }
  AdCreatives& creatives() { return creatives_; }
  // Live banner views (main thread).
  std::vector<std::shared_ptr<DesktopBanner>> banners();

 private:
  std::array<size_t, kAdKinds> sequenceAt_{};
  // Filled loads per kind: each kind walks its creatives in turn.
  std::array<int, kAdKinds> loads_{};
  AdCreatives creatives_;
  std::vector<std::weak_ptr<DesktopBanner>> banners_;
  std::mutex appStateLock_;
  std::function<void(bool)> appState_;
  // Last: destroyed first, so no posted work outlives the members it uses.
  AdWorker worker_;
};

}  // namespace sdk
