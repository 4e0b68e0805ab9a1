/*
 * Holds one banner's state, which the overlay polls each frame. Load takes the network's decision
 * at once and posts the outcome to the worker; a failed load leaves an earlier creative on screen.
 */
#include "sdk/ads/DesktopBanner.h"

#include "sdk/ads/DesktopAdNetwork.h"

namespace sdk {

DesktopBanner::DesktopBanner(DesktopAdNetwork& network, AdSize size, AdPosition position)
    : network_(network), size_(size), position_(position) {}

void DesktopBanner::SetListener(AdListener listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

AdCreative DesktopBanner::creative() const {
  std::lock_guard lock(mutex_);
  return creative_;
}

void DesktopBanner::Load() {
  ++network_.stats.requests[static_cast<int>(AdKind::Banner)];
  DesktopAdNetwork::Decision d = network_.Decide(AdKind::Banner);
  std::weak_ptr<DesktopBanner> weak = weak_from_this();
  network_.worker().Post(network_.latency(), [weak, d] {
    auto self = weak.lock();
    if (!self) return;
    AdListener l;
    {
      std::lock_guard lock(self->mutex_);
      l = self->listener_;
      if (d.filled) self->creative_ = d.creative;
    }
    if (d.filled) {
      // Set after the creative is stored, so a main thread that sees the banner become visible
      // reads a creative that is already there.
      self->loaded_ = true;
      if (l.onLoaded) l.onLoaded();
      if (l.onImpression) l.onImpression();
      if (l.onPaid) l.onPaid("USD", 1000);
    } else if (l.onFailedToLoad) {
      l.onFailedToLoad(d.error);
    }
  });
}

}  // namespace sdk
