#pragma once
#include "sdk/ads/AdKind.h"
#include "sdk/ads/AdListener.h"

namespace sdk {

// One interstitial, rewarded or app-open ad object of the network, reused for every load.
// All calls are made on the main thread; the listener hears back on the network's thread.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  // Replaces the listener (it is copied under a lock; set it before loading).
  virtual void SetListener(AdListener listener) = 0;
  // Asks for an ad: onLoaded or onFailedToLoad follows after the network's latency.
  virtual void Load() = 0;
  // An ad is held and has not expired.
  virtual bool IsLoaded() const = 0;
  // Puts the held ad on screen (onShown ... onClosed), or reports onFailedToPresent.
  virtual void Show() = 0;
  virtual AdKind kind() const = 0;
};

}  // namespace sdk
