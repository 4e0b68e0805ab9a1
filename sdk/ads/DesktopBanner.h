#pragma once
#include <atomic>
#include <memory>
#include <mutex>

#include "sdk/ads/AdCreative.h"
#include "sdk/ads/BannerView.h"

namespace sdk {

class DesktopAdNetwork;

// A banner view of the desktop network; the overlay draws it while it is visible.
class DesktopBanner : public BannerView, public std::enable_shared_from_this<DesktopBanner> {
 public:
  DesktopBanner(DesktopAdNetwork& network, AdSize size, AdPosition position);

  void SetListener(AdListener listener) override;
  void Load() override;
  void Show() override { hidden_ = false; }
  void Hide() override { hidden_ = true; }
  void Destroy() override { destroyed_ = true; }
  bool visible() const override { return loaded_ && !hidden_ && !destroyed_; }
  AdSize size() const override { return size_; }
  AdPosition position() const override { return position_; }
  bool destroyed() const { return destroyed_; }
  // The creative shown (main thread, once loaded).
  AdCreative creative() const;

 private:
  DesktopAdNetwork& network_;
  AdSize size_;
  AdPosition position_;
  mutable std::mutex mutex_;
  AdListener listener_;
  AdCreative creative_;
  std::atomic<bool> loaded_{false};
  std::atomic<bool> hidden_{false};
  std::atomic<bool> destroyed_{false};
};

}  // namespace sdk
