/*
 * Answers ad requests from settings and packaged or fetched creatives, and ties ads, banners and
 * overlay together. A load asks Decide at once and the result travels through worker_ after
 * latency(); a show goes through Present to the overlay. Banners are held by weak reference, so
 * their callers own them. The fill sequence position and the creative counter are kept per kind
 * and move on from load to load.
 */
#include "sdk/ads/DesktopAdNetwork.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneFile.h"
#include "engine/input/Input.h"
#include "engine/platform/Network.h"
#include "engine/platform/Settings.h"
#include "sdk/ads/AdOverlay.h"
#include "sdk/ads/DesktopAd.h"
#include "sdk/ads/DesktopBanner.h"

using engine::Settings;

namespace sdk {

namespace {
// Builds a per-kind setting name: "fillRate" for an interstitial gives
// "AdNetwork.fillRate.interstitial".
std::string Key(const char* what, AdKind kind) { return std::string("AdNetwork.") + what + "." + ToString(kind); }
}  // namespace

DesktopAdNetwork::DesktopAdNetwork() = default;
DesktopAdNetwork::~DesktopAdNetwork() = default;

void DesktopAdNetwork::Initialize(std::function<void()> done) {
  AdOverlay& overlay = AdOverlay::Get(*this);  // hears the application's pause events from now on
  creatives_.LoadPackaged(engine::SceneFile::ContentRoot() / "ads");
  overlay.StartCoroutine(creatives_.CheckClipsAfterThisFrame());
  overlay.StartCoroutine(creatives_.Fetch(Settings::GetString("AdNetwork.creativesURL")));
  // Waits for the latency only, not for the two coroutines, so done can run while creatives are
  // still being fetched.
  worker_.Post(latency(), [done = std::move(done)] {
    if (done) done();
  });
}

std::shared_ptr<FullScreenAd> DesktopAdNetwork::CreateAd(AdKind kind, const std::string& /*adUnitId*/) {
  return std::make_shared<DesktopAd>(*this, kind);
}

std::shared_ptr<BannerView> DesktopAdNetwork::CreateBanner(const std::string& /*adUnitId*/, AdSize size, AdPosition position) {
  auto banner = std::make_shared<DesktopBanner>(*this, size, position);
  banners_.push_back(banner);
  AdOverlay::Get(*this);  // banners are drawn from the first one on
  return banner;
}

std::vector<std::shared_ptr<DesktopBanner>> DesktopAdNetwork::banners() {
  std::vector<std::shared_ptr<DesktopBanner>> live;
  // A view leaves the list when its last owner lets go of it or when it was destroyed; either way
  // the overlay then drops its panel.
  std::erase_if(banners_, [](const auto& w) { return w.expired() || w.lock()->destroyed(); });
  for (auto& w : banners_)
    if (auto b = w.lock()) live.push_back(b);
  return live;
}

void DesktopAdNetwork::SetAppStateListener(std::function<void(bool)> listener) {
  std::lock_guard lock(appStateLock_);
  appState_ = std::move(listener);
}

void DesktopAdNetwork::NotifyAppState(bool foreground) {
  worker_.Post(0.0, [this, foreground] {
    std::function<void(bool)> listener;
    {
      std::lock_guard lock(appStateLock_);
      // Copied under the lock and called outside it, so the listener may call SetAppStateListener
      // itself.
      listener = appState_;
    }
    if (listener) listener(foreground);
  });
}

std::string DesktopAdNetwork::onScreen() const {
  // Find rather than Get, so that asking does not create an overlay.
  const AdOverlay* overlay = AdOverlay::Find();
  return overlay ? overlay->onScreen() : "none";
}

// Runs after the UI has taken this frame's presses (the ad's own buttons among them): what is
// left of the frame's input is dropped and held keys let go, so game code hears nothing.
void DesktopAdNetwork::Input() {
  if (onScreen() == "none") return;
  engine::Input::keyboard().ReleaseAll();
  engine::Input::BeginFrame();
  for (auto control : {engine::DriveControl::Accelerate, engine::DriveControl::Brake, engine::DriveControl::Left,
                       engine::DriveControl::Right})
    engine::Input::SetOnScreenControl(control, false);
}

bool DesktopAdNetwork::Busy() const { return worker_.Pending() > 0; }

double DesktopAdNetwork::latency() const { return std::max(0.0f, Settings::GetFloat("AdNetwork.latency", 0.5f)); }

bool DesktopAdNetwork::FailToPresent(AdKind kind) const { return Settings::GetBool(Key("failToPresent", kind), false); }

DesktopAdNetwork::Decision DesktopAdNetwork::Decide(AdKind kind) {
  Decision d;
  if (!engine::Network::IsReachable()) {
    d.error = "Network error";
    return d;
  }
  nlohmann::json sequence = Settings::Get(Key("fillSequence", kind));
  // A reference, so the increment below is kept for the next load of this kind.
  size_t& at = sequenceAt_[static_cast<int>(kind)];
  if (sequence.is_array() && at < sequence.size()) {
    // Each load uses up one entry, and an entry other than "fill" means no fill. With ["fill",
    // "nofill"] the first load is filled, the second is not, and the third goes by the fill rate.
    d.filled = sequence[at++] == "fill";
  } else {
    float rate = Settings::GetFloat(Key("fillRate", kind), 1.0f);
    // Only a rate strictly between 0 and 1 draws from the run's seed, so the default
    // configuration leaves the game's random sequence as it was.
    d.filled = rate >= 1.0f || (rate > 0.0f && engine::Random::Range(0.0f, 1.0f) < rate);
  }
  if (!d.filled) {
    d.error = "No fill";
    return d;
  }
  // The counter moves only when the fill decision was yes, so unreachable and unfilled loads do
  // not skip a creative in the rotation.
  std::optional<AdCreative> creative = creatives_.Pick(kind, loads_[static_cast<int>(kind)]++);
  if (!creative) {
    d.filled = false;
    d.error = "No fill";
    return d;
  }
  d.creative = *creative;
  return d;
}

bool DesktopAdNetwork::Present(std::shared_ptr<DesktopAd> ad, const AdCreative& creative) {
  return AdOverlay::Get(*this).Show(std::move(ad), creative);
}

}  // namespace sdk
