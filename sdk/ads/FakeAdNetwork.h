#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sdk/ads/AdNetwork.h"

namespace sdk {

// A scriptable ad network for unit tests: records every call, answers nothing by itself, and
// delivers each listener callback when the test says, on the calling thread or (like the real
// network) on another thread.
class FakeAdNetwork : public AdNetwork {
 public:
  class Ad : public FullScreenAd {
   public:
    explicit Ad(FakeAdNetwork& owner, AdKind kind) : owner_(owner), kind_(kind) {}
    void SetListener(AdListener listener) override;
    void Load() override;
    bool IsLoaded() const override { return loaded; }
    void Show() override;
    AdKind kind() const override { return kind_; }
    AdListener listener() const;
    bool loaded = false;
    int loads = 0;
    int shows = 0;

   private:
    FakeAdNetwork& owner_;
    AdKind kind_;
    mutable std::mutex mutex_;
    AdListener listener_;
  };

  class Banner : public BannerView {
   public:
    Banner(FakeAdNetwork& owner, AdSize size, AdPosition position) : owner_(owner), size_(size), position_(position) {}
    void SetListener(AdListener listener) override { listener_ = std::move(listener); }
    void Load() override;
    void Show() override { hidden = false; }
    void Hide() override { hidden = true; }
    void Destroy() override { destroyed = true; }
    bool visible() const override { return loaded && !hidden && !destroyed; }
    AdSize size() const override { return size_; }
    AdPosition position() const override { return position_; }
    const AdListener& listener() const { return listener_; }
    bool loaded = false;
    bool hidden = false;
    bool destroyed = false;
    int loads = 0;

   private:
    FakeAdNetwork& owner_;
    AdSize size_;
    AdPosition position_;
    AdListener listener_;
  };

  void Initialize(std::function<void()> done) override;
  std::shared_ptr<FullScreenAd> CreateAd(AdKind kind, const std::string& adUnitId) override;
  std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
  void SetAppStateListener(std::function<void(bool foreground)> listener) override { appState_ = std::move(listener); }
  std::string onScreen() const override { return onScreen_; }

  // The last ad object of a kind (nullptr when none was made).
  Ad* ad(AdKind kind) const;
  std::vector<std::shared_ptr<Banner>> banners;
  // Every call in order: "init", "create rewarded", "load rewarded", "show interstitial", "load banner" ...
  std::vector<std::string> calls;
  int Count(const std::string& call) const;

  // Callbacks, delivered now; with onOtherThread, from a thread the test joins before returning.
  bool onOtherThread = false;
  void Initialized();
  void Loaded(AdKind kind);
  void FailedToLoad(AdKind kind, const std::string& error);
  void Shown(AdKind kind);
  void FailedToPresent(AdKind kind, const std::string& error);
  void Earned(AdKind kind);
  void Closed(AdKind kind);
  void Impression(AdKind kind);
  void Paid(AdKind kind, const std::string& currency, long long valueMicros);
  void AppState(bool foreground);
  void BannerLoaded(size_t index);
  void BannerFailedToLoad(size_t index, const std::string& error);

 private:
  void Run(std::function<void()> fn);
  std::vector<std::shared_ptr<Ad>> ads_;
  std::function<void()> initDone_;
  std::function<void(bool)> appState_;
  std::string onScreen_ = "none";
};

}  // namespace sdk
