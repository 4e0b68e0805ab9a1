#pragma once
#include <chrono>
#include <memory>
#include <mutex>

#include "sdk/ads/AdCreative.h"
#include "sdk/ads/FullScreenAd.h"

namespace sdk {

class DesktopAdNetwork;

// An interstitial, rewarded or app-open ad of the desktop network. Load decides the answer at
// once (reachability, fill, creative) and delivers it after the network's latency on the
// network's thread; a loaded ad expires after "AdNetwork.expirySeconds" real seconds.
class DesktopAd : public FullScreenAd, public std::enable_shared_from_this<DesktopAd> {
 public:
  DesktopAd(DesktopAdNetwork& network, AdKind kind);

  void SetListener(AdListener listener) override;
  void Load() override;
  bool IsLoaded() const override;
  void Show() override;
  AdKind kind() const override { return kind_; }

  // The screen's events, raised by the overlay on the main thread and delivered on the
  // network's thread in the order raised.
  enum class Event { Shown, Impression, Paid, Earned, Closed, Clicked };
  void Raise(Event event);

 private:
  using Clock = std::chrono::steady_clock;
  void Deliver(double delay, std::function<void(const AdListener&)> call);

  DesktopAdNetwork& network_;
  AdKind kind_;
  mutable std::mutex mutex_;
  AdListener listener_;
  bool loaded_ = false;
  Clock::time_point loadedAt_;
  AdCreative creative_;
};

}  // namespace sdk
