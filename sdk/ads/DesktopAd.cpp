/*
 * Carries one full-screen ad through loading, showing and its events. Decisions are taken on the
 * caller's thread, while results and events go through Deliver to the network's worker, which
 * calls the listener. The load state, creative and listener are shared by both threads and guarded
 * by mutex_.
 */
#include "sdk/ads/DesktopAd.h"

#include "engine/platform/Settings.h"
#include "sdk/ads/DesktopAdNetwork.h"

namespace sdk {

namespace {
// What one impression earns, in micros of US dollars, by kind.
constexpr long long kImpressionMicros[kAdKinds] = {12000, 25000, 8000, 1000};
}  // namespace

DesktopAd::DesktopAd(DesktopAdNetwork& network, AdKind kind) : network_(network), kind_(kind) {}

void DesktopAd::SetListener(AdListener listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

// Only a weak reference is posted, so an ad released before its turn hears nothing. The listener
// is copied under the lock and called outside it, so a callback may use SetListener or IsLoaded
// without deadlock.
void DesktopAd::Deliver(double delay, std::function<void(const AdListener&)> call) {
  std::weak_ptr<DesktopAd> weak = weak_from_this();
  network_.worker().Post(delay, [weak, call = std::move(call)] {
    auto self = weak.lock();
    if (!self) return;
    AdListener listener;
    {
      std::lock_guard lock(self->mutex_);
      listener = self->listener_;
    }
    call(listener);
  });
}

void DesktopAd::Load() {
  ++network_.stats.requests[static_cast<int>(kind_)];
  DesktopAdNetwork::Decision d = network_.Decide(kind_);
  std::weak_ptr<DesktopAd> weak = weak_from_this();
  Deliver(network_.latency(), [weak, d](const AdListener& l) {
    if (auto self = weak.lock(); self && d.filled) {
      // Stored before onLoaded runs, so IsLoaded can already answer true inside that callback.
      std::lock_guard lock(self->mutex_);
      self->loaded_ = true;
      self->loadedAt_ = Clock::now();
      self->creative_ = d.creative;
    }
    if (d.filled && l.onLoaded) l.onLoaded();
    if (!d.filled && l.onFailedToLoad) l.onFailedToLoad(d.error);
  });
}

bool DesktopAd::IsLoaded() const {
  std::lock_guard lock(mutex_);
  double expiry = engine::Settings::GetFloat("AdNetwork.expirySeconds", 3600.0f);
  return loaded_ && std::chrono::duration<double>(Clock::now() - loadedAt_).count() < expiry;
}

void DesktopAd::Show() {
  // Asked before loaded_ is cleared, and outside the lock below because IsLoaded takes the same
  // mutex.
  bool ready = IsLoaded();
  AdCreative creative;
  {
    std::lock_guard lock(mutex_);
    creative = creative_;
    loaded_ = false;  // an ad is shown once
  }
  std::string error = !ready ? "Ad not ready" : network_.FailToPresent(kind_) ? "Presentation failed" : "";
  // Tried only when the earlier checks left no error, since success puts the ad on screen.
  if (error.empty() && !network_.Present(shared_from_this(), creative)) error = "Another ad is on screen";
  if (!error.empty()) {
    Deliver(0.0, [error](const AdListener& l) {
      if (l.onFailedToPresent) l.onFailedToPresent(error);
    });
    return;
  }
  ++network_.stats.shows[static_cast<int>(kind_)];
}

void DesktopAd::Raise(Event event) {
  if (event == Event::Earned) ++network_.stats.earned;
  // Used by Paid alone; 12000 micros are 0.012 dollars.
  long long micros = kImpressionMicros[static_cast<int>(kind_)];
  Deliver(0.0, [event, micros](const AdListener& l) {
    switch (event) {
      case Event::Shown: if (l.onShown) l.onShown(); break;
      case Event::Impression: if (l.onImpression) l.onImpression(); break;
      case Event::Paid: if (l.onPaid) l.onPaid("USD", micros); break;
      case Event::Earned: if (l.onEarned) l.onEarned(); break;
      case Event::Closed: if (l.onClosed) l.onClosed(); break;
      case Event::Clicked: if (l.onClicked) l.onClicked(); break;
    }
  });
}

}  // namespace sdk
