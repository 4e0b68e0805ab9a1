/*
 * An ad network driven by hand: requests are only counted and logged in calls, and no answer comes
 * by itself. The caller plays the network's part with methods such as Loaded, Earned or Closed,
 * which update the state and run the listener's callback through Run. Those that take a kind act
 * on the newest ad of that kind, those for banners on an index in creation order.
 */
#include "sdk/ads/FakeAdNetwork.h"

#include <algorithm>
#include <thread>

namespace sdk {

void FakeAdNetwork::Ad::SetListener(AdListener listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

AdListener FakeAdNetwork::Ad::listener() const {
  std::lock_guard lock(mutex_);
  return listener_;
}

void FakeAdNetwork::Ad::Load() {
  ++loads;
  ++owner_.stats.requests[static_cast<int>(kind_)];
  owner_.calls.push_back(std::string("load ") + ToString(kind_));
}

void FakeAdNetwork::Ad::Show() {
  ++shows;
  ++owner_.stats.shows[static_cast<int>(kind_)];
  owner_.calls.push_back(std::string("show ") + ToString(kind_));
  // Showing an ad that is not loaded is still counted and logged but does not reach the screen. No
  // event is raised here; Shown has to be called for that.
  if (loaded) owner_.onScreen_ = ToString(kind_);
  loaded = false;
}

void FakeAdNetwork::Banner::Load() {
  ++loads;
  ++owner_.stats.requests[static_cast<int>(AdKind::Banner)];
  owner_.calls.push_back("load banner");
}

void FakeAdNetwork::Initialize(std::function<void()> done) {
  calls.push_back("init");
  // Kept until Initialized is called.
  initDone_ = std::move(done);
}

std::shared_ptr<FullScreenAd> FakeAdNetwork::CreateAd(AdKind kind, const std::string& /*adUnitId*/) {
  calls.push_back(std::string("create ") + ToString(kind));
  ads_.push_back(std::make_shared<Ad>(*this, kind));
  return ads_.back();
}

std::shared_ptr<BannerView> FakeAdNetwork::CreateBanner(const std::string& /*adUnitId*/, AdSize size, AdPosition position) {
  calls.push_back("create banner");
  banners.push_back(std::make_shared<Banner>(*this, size, position));
  return banners.back();
}

// Searches from the newest ad back, so creating a second ad of a kind redirects later events to
// it. The pointer is null when there is none, and ads_ keeps ownership.
FakeAdNetwork::Ad* FakeAdNetwork::ad(AdKind kind) const {
  for (auto it = ads_.rbegin(); it != ads_.rend(); ++it)
    if ((*it)->kind() == kind) return it->get();
  return nullptr;
}

// Matches whole entries, so "load rewarded" does not count "load banner".
int FakeAdNetwork::Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

// The extra thread is joined at once, so the callback has finished on return in both modes; only
// the thread it runs on differs.
void FakeAdNetwork::Run(std::function<void()> fn) {
  if (!onOtherThread) return fn();
  std::thread(std::move(fn)).join();
}

void FakeAdNetwork::Initialized() {
  if (initDone_) Run(initDone_);
}

void FakeAdNetwork::Loaded(AdKind kind) {
  Ad* a = ad(kind);
  if (!a) return;
  // Set before the callback, so a listener that asks whether the ad is loaded gets the new state.
  a->loaded = true;
  AdListener l = a->listener();
  if (l.onLoaded) Run(l.onLoaded);
}

void FakeAdNetwork::FailedToLoad(AdKind kind, const std::string& error) {
  Ad* a = ad(kind);
  if (!a) return;
  AdListener l = a->listener();
  // The lambda carries its own copies of listener and error, so replacing the listener inside the
  // callback does not disturb the call.
  if (l.onFailedToLoad) Run([l, error] { l.onFailedToLoad(error); });
}

void FakeAdNetwork::Shown(AdKind kind) {
  if (Ad* a = ad(kind); a && a->listener().onShown) Run(a->listener().onShown);
}

void FakeAdNetwork::FailedToPresent(AdKind kind, const std::string& error) {
  Ad* a = ad(kind);
  if (!a) return;
  onScreen_ = "none";
  AdListener l = a->listener();
  if (l.onFailedToPresent) Run([l, error] { l.onFailedToPresent(error); });
}

void FakeAdNetwork::Earned(AdKind kind) {
  // Counted even when no ad of this kind exists.
  ++stats.earned;
  if (Ad* a = ad(kind); a && a->listener().onEarned) Run(a->listener().onEarned);
}

void FakeAdNetwork::Closed(AdKind kind) {
  // Cleared before onClosed runs, so the callback already finds the screen free. Unlike in
  // FailedToPresent, this happens even without an ad of this kind.
  onScreen_ = "none";
  if (Ad* a = ad(kind); a && a->listener().onClosed) Run(a->listener().onClosed);
}

void FakeAdNetwork::Impression(AdKind kind) {
  if (Ad* a = ad(kind); a && a->listener().onImpression) Run(a->listener().onImpression);
}

void FakeAdNetwork::Paid(AdKind kind, const std::string& currency, long long valueMicros) {
  Ad* a = ad(kind);
  if (!a || !a->listener().onPaid) return;
  AdListener l = a->listener();
  Run([l, currency, valueMicros] { l.onPaid(currency, valueMicros); });
}

void FakeAdNetwork::AppState(bool foreground) {
  if (appState_) Run([this, foreground] { appState_(foreground); });
}

void FakeAdNetwork::BannerLoaded(size_t index) {
  // An index with no banner is ignored.
  if (index >= banners.size()) return;
  banners[index]->loaded = true;
  if (auto l = banners[index]->listener().onLoaded) Run(l);
}

void FakeAdNetwork::BannerFailedToLoad(size_t index, const std::string& error) {
  if (index >= banners.size()) return;
  // The banner's loaded flag is left alone, so a failed refresh does not undo an earlier load.
  if (auto l = banners[index]->listener().onFailedToLoad) Run([l, error] { l(error); });
}

}  // namespace sdk
