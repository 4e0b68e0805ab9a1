#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "sdk/ads/AdKind.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/FullScreenAd.h"

namespace sdk {

// The ad SDK as the kit sees it: initialisation, ad objects per ad unit id, banner views and
// the application-state notifier. The running program uses DesktopAdNetwork, an engine-owned
// system; unit tests put a FakeAdNetwork in with Override.
class AdNetwork {
 public:
  // What a checker reads (main thread only).
  struct Stats {
    std::array<int, kAdKinds> requests{};
    std::array<int, kAdKinds> shows{};
    int earned = 0;
  };

  virtual ~AdNetwork() = default;

  // Starts the SDK; `done` runs on the network's thread once it is ready.
  virtual void Initialize(std::function<void()> done) = 0;
  // An interstitial, rewarded or app-open ad object for one ad unit.
  virtual std::shared_ptr<FullScreenAd> CreateAd(AdKind kind, const std::string& adUnitId) = 0;
  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
  // Hears the application going to the background (false) and coming back (true), on the
  // network's thread. Showing a full-screen ad sends the application to the background.
  virtual void SetAppStateListener(std::function<void(bool foreground)> listener) = 0;
  // The kind of full-screen ad on screen: "none", "interstitial", "rewarded", "appopen".
  virtual std::string onScreen() const = 0;

  Stats stats;

  // The network the kit talks to: the live engine's override, else its desktop network.
  static AdNetwork& Get();
  // Tests: replaces the live engine's network; nullptr restores the desktop one. The caller
  // keeps ownership and keeps it alive while the engine lives.
  static void Override(AdNetwork* network);
};

}  // namespace sdk
