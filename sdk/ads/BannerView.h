#pragma once
#include "sdk/ads/AdKind.h"
#include "sdk/ads/AdListener.h"

namespace sdk {

// One banner of a fixed size at a fixed position; hidden views keep their ad.
class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void SetListener(AdListener listener) = 0;
  // Loads a banner ad into the view; the view shows it once loaded unless hidden.
  virtual void Load() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Removes the view from the screen for good.
  virtual void Destroy() = 0;
  // Loaded, not hidden and not destroyed: on screen.
  virtual bool visible() const = 0;
  virtual AdSize size() const = 0;
  virtual AdPosition position() const = 0;
};

}  // namespace sdk
