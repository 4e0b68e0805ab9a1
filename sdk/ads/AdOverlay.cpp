/*
 * Draws the desktop network's ads from one component in the persistent scene: the full-screen ad
 * under screen_ and a panel for each live banner under bannerRoot_. Show fills widgets that Build
 * made beforehand and raises the opening events; Update then advances the close delay, the reward
 * countdown and the end card until Close clears the state. A set ad_ is what marks a full-screen
 * ad as up: Show refuses while it is set, and Close, Click and UpdateFullScreen do nothing without
 * it. Banners are pulled, not pushed: UpdateBanners matches the panels to the network's list each
 * frame.
 */
#include "sdk/ads/AdOverlay.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/media/VideoPlayer.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/ads/DesktopAd.h"
#include "sdk/ads/DesktopAdNetwork.h"
#include "sdk/ads/DesktopBanner.h"
#include "sdk/native/WebLinks.h"

using engine::Settings;

namespace sdk {

namespace {
constexpr const char* kName = "AdOverlay";

// Banner sizes on the 1280x720 reference canvas; the adaptive one spans the width.
glm::vec2 BannerSize(AdSize size) {
  switch (size) {
    case AdSize::MediumRectangle: return {300.0f, 250.0f};
    case AdSize::Banner: return {320.0f, 50.0f};
    case AdSize::AdaptiveBanner: return {1280.0f, 90.0f};
  }
  // Reached by a value that has no case above, which then gets the standard banner size.
  return {320.0f, 50.0f};
}

// Centre of a banner at a position, relative to the screen centre (y up).
glm::vec2 BannerCentre(AdPosition p, glm::vec2 s) {
  // Half the banner's size is taken off each edge, so it touches the edge without crossing it. A
  // 320x50 banner at BottomRight gets right = 640 - 160 = 480 and bottom = -360 + 25 = -335.
  float left = -640.0f + s.x / 2, right = 640.0f - s.x / 2, top = 360.0f - s.y / 2, bottom = -360.0f + s.y / 2;
  switch (p) {
    case AdPosition::Top: return {0.0f, top};
    case AdPosition::Bottom: return {0.0f, bottom};
    case AdPosition::TopLeft: return {left, top};
    case AdPosition::TopRight: return {right, top};
    case AdPosition::BottomLeft: return {left, bottom};
    case AdPosition::BottomRight: return {right, bottom};
    case AdPosition::Center: return {0.0f, 0.0f};
  }
  return {0.0f, 0.0f};
}

// Negative settings count as 0. The value is read again on each call, so a changed setting acts on
// the ad already up.
float Seconds(const char* key, float def) { return std::max(0.0f, Settings::GetFloat(key, def)); }

}  // namespace

AdOverlay* AdOverlay::Find() {
  if (!engine::Engine::Exists()) return nullptr;
  // A root marked destroyed is passed over, so Get builds a new overlay instead of handing out one
  // that is going away.
  for (engine::GameObject* root : engine::Engine::Get().persistentScene().roots())
    if (auto* o = root->GetComponent<AdOverlay>(); o && !root->destroyed) return o;
  return nullptr;
}

AdOverlay& AdOverlay::Get(DesktopAdNetwork& network) {
  AdOverlay* o = Find();
  if (!o) o = engine::Engine::Get().persistentScene().CreateObject(kName)->AddComponent<AdOverlay>();
  // Set on each call, so an overlay found again follows the network passed last. It is null until
  // the first assignment, which is why the methods that use it test it.
  o->network_ = &network;
  return *o;
}

engine::Text* AdOverlay::MakeText(const std::string& name, engine::GameObject* parent, int size, glm::vec2 at, glm::vec2 box) {
  engine::GameObject* o = gameObject()->scene()->CreateObject(name, parent);
  auto* text = o->AddComponent<engine::Text>();
  text->fontSize = size;
  text->font = "DejaVuSans";
  engine::RectTransform::Of(o)->Place(at, box);
  return text;
}

engine::GameObject* AdOverlay::MakeButton(const std::string& name, engine::GameObject* parent, glm::vec2 at, glm::vec2 size,
                                          glm::vec4 color) {
  engine::GameObject* o = gameObject()->scene()->CreateObject(name, parent);
  o->AddComponent<engine::Image>()->color = color;
  auto* button = o->AddComponent<engine::Button>();
  button->reportName = false;
  engine::RectTransform::Of(o)->Place(at, size);
  return o;
}

void AdOverlay::Awake() {
  gameObject()->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
  Build();
  // The banners need a root of their own because their canvas sorts at 1900, below this object's
  // 2000; that way a full-screen ad covers them.
  bannerRoot_ = gameObject()->scene()->CreateObject("AdBanners");
  bannerRoot_->AddComponent<engine::Canvas>()->sortingOrder = kBannerSortingOrder;
}

void AdOverlay::Build() {
  engine::Scene* scene = gameObject()->scene();
  screen_ = scene->CreateObject("AdScreen", gameObject());
  screen_->AddComponent<engine::Image>()->color = glm::vec4(0.02f, 0.02f, 0.05f, 1.0f);  // takes every press
  engine::RectTransform::Of(screen_)->Stretch();
  engine::GameObject* click = scene->CreateObject("AdClick", screen_);
  // Picture and clip share one object: the player writes into a texture and this image shows it,
  // so a press on either reaches the same button.
  picture_ = click->AddComponent<engine::RawImage>();
  clip_ = click->AddComponent<engine::VideoPlayer>();
  auto* clickButton = click->AddComponent<engine::Button>();
  clickButton->reportName = false;
  clickButton->onClick.push_back([this] { Click(); });
  engine::RectTransform::Of(click)->Place({0.0f, -10.0f}, {1000.0f, 562.0f});
  title_ = MakeText("AdTitle", screen_, 28, {0.0f, 316.0f}, {1000.0f, 48.0f});
  countdown_ = MakeText("AdCountdown", screen_, 28, {-500.0f, 316.0f}, {260.0f, 48.0f});
  engine::GameObject* close = MakeButton("AdClose", screen_, {590.0f, 316.0f}, {72.0f, 72.0f}, {0.2f, 0.2f, 0.2f, 0.9f});
  close_ = close->GetComponent<engine::Button>();
  close_->onClick.push_back([this] { Close(); });
  closeLabel_ = MakeText("AdCloseLabel", close, 30, {0.0f, 0.0f}, {72.0f, 72.0f});
  endCard_ = scene->CreateObject("AdEndCard", screen_);
  endCard_->AddComponent<engine::Image>()->color = glm::vec4(0.1f, 0.35f, 0.15f, 0.95f);
  engine::RectTransform::Of(endCard_)->Place({0.0f, -10.0f}, {700.0f, 200.0f});
  MakeText("AdEndCardText", endCard_, 34, {0.0f, 0.0f}, {680.0f, 180.0f})->text = "Reward earned";
  endCard_->SetActive(false);
  // Everything stays built but inactive between ads; Show only refills and activates it.
  screen_->SetActive(false);
}

// The ad must not be null, since its kind is read at once. A refused call returns before anything
// changes, leaving the ad on screen as it was.
bool AdOverlay::Show(std::shared_ptr<DesktopAd> ad, const AdCreative& creative) {
  if (ad_) return false;
  ad_ = std::move(ad);
  // Kept as a copy because Click and clipFrames read it long after this call.
  creative_ = creative;
  shownAt_ = engine::Time::unscaledTime();
  // A negative time means the reward is not earned yet and the end card has not been shown.
  endCardAt_ = -1.0;
  picture_->texture = creative.texture;
  if (!creative.clip.empty()) {
    clip_->url = creative.clip;
    // The image gets the full texture name and the player the part after its four-character
    // prefix: "dyn:promo" becomes "promo". A clip creative must therefore carry that prefix.
    clip_->targetTexture = creative.texture.substr(4);  // without "dyn:"
    clip_->isLooping = true;
    clip_->Prepare();  // plays once its first frame is decoded (UpdateFullScreen)
  }
  title_->text = creative.title.empty() ? "Advertisement" : creative.title;
  countdown_->text.clear();
  endCard_->SetActive(false);
  // A rewarded ad may be left at any time (without its reward); others after their delay.
  close_->interactable = ad_->kind() != AdKind::Interstitial;
  closeLabel_->text = close_->interactable ? "X" : "";
  screen_->SetActive(true);
  // Raised before the pause is sent, so the ad's listener hears these three ahead of the
  // background notice that the pause leads to on the same worker.
  ad_->Raise(DesktopAd::Event::Shown);
  ad_->Raise(DesktopAd::Event::Impression);
  ad_->Raise(DesktopAd::Event::Paid);
  engine::Engine::Get().SendApplicationPause(true);
  engine::Engine::Get().SendApplicationFocus(false);
  return true;
}

std::string AdOverlay::onScreen() const { return ad_ ? ToString(ad_->kind()) : "none"; }

void AdOverlay::Close() {
  if (!ad_) return;
  // The ad moves to a local first: ad_ is already empty when Closed is raised, so the overlay can
  // take another ad, and the object stays alive until this method ends.
  std::shared_ptr<DesktopAd> ad = std::move(ad_);
  ad_ = nullptr;
  clip_->Stop();
  screen_->SetActive(false);
  ad->Raise(DesktopAd::Event::Closed);
  engine::Engine::Get().SendApplicationPause(false);
  engine::Engine::Get().SendApplicationFocus(true);
}

void AdOverlay::Click() {
  if (!ad_) return;
  // Raised for each press, even when the creative has no target to open.
  ad_->Raise(DesktopAd::Event::Clicked);
  if (!creative_.target.empty()) WebLinks::Open(creative_.target);
}

void AdOverlay::OnApplicationPause(bool paused) {
  // The sense is inverted, because the network is told whether the application is in the
  // foreground: paused true becomes false.
  if (network_) network_->NotifyAppState(!paused);
}

void AdOverlay::Update() {
  UpdateFullScreen();
  UpdateBanners();
}

int AdOverlay::clipFrames() const { return ad_ && !creative_.clip.empty() ? clip_->framesShown() : 0; }

void AdOverlay::UpdateFullScreen() {
  if (!ad_) return;
  // Prepare finishes some frames after Show, so the state is polled here and playback starts on
  // the first frame that finds it ready.
  if (clip_->state() == engine::VideoPlayer::State::Prepared) clip_->Play();
  double now = engine::Time::unscaledTime(), t = now - shownAt_;
  if (ad_->kind() == AdKind::Interstitial) {
    // Rounding up keeps the label from reading 0 while the button is still locked. With a 2 s
    // delay, t = 0.5 leaves 1.5 and shows "2"; at t = 2 it shows "X" and can be pressed.
    double left = Seconds("AdNetwork.interstitialCloseDelay", 2.0f) - t;
    close_->interactable = left <= 0.0;
    closeLabel_->text = left <= 0.0 ? "X" : std::to_string(static_cast<int>(std::ceil(left)));
    return;
  }
  // Other kinds have no timer and stay up until the close button is pressed.
  if (ad_->kind() != AdKind::Rewarded) return;
  if (endCardAt_ < 0.0) {
    double left = Seconds("AdNetwork.rewardedDuration", 5.0f) - t;
    if (left > 0.0) {
      countdown_->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(left)));
      return;
    }
    countdown_->text.clear();
    // Raised once per ad, because setting endCardAt_ below keeps later frames out of this branch.
    // Closing from here on no longer costs the reward.
    ad_->Raise(DesktopAd::Event::Earned);
    endCard_->SetActive(true);
    endCardAt_ = now;
  }
  // Also tested on the frame that earned the reward, so a setting of 0 closes the ad at once, with
  // Closed still raised after Earned.
  if (now - endCardAt_ >= Seconds("AdNetwork.endCardSeconds", 3.0f)) Close();
}

void AdOverlay::UpdateBanners() {
  if (!network_) return;
  // Collects the panels of the banners that are still live and replaces bannerPanels_ at the end;
  // what is missing from it is destroyed.
  std::map<const DesktopBanner*, engine::Ref<engine::GameObject>> kept;
  for (const auto& banner : network_->banners()) {
    auto it = bannerPanels_.find(banner.get());
    // The reference can come back null when the panel object is gone, and the panel is then built
    // again.
    engine::GameObject* panel = it != bannerPanels_.end() ? it->second.get() : nullptr;
    if (!panel) {
      // Size and position are read only when the panel is built, which suits a banner whose size
      // and place are fixed.
      glm::vec2 size = BannerSize(banner->size());
      panel = gameObject()->scene()->CreateObject("AdBanner" + std::to_string(static_cast<int>(banner->size())), bannerRoot_);
      panel->AddComponent<engine::Image>()->color = glm::vec4(0.95f, 0.85f, 0.2f, 1.0f);
      engine::RectTransform::Of(panel)->Place(BannerCentre(banner->position(), size), size);
      engine::GameObject* label = gameObject()->scene()->CreateObject("AdBannerText", panel);
      auto* text = label->AddComponent<engine::Text>();
      text->fontSize = 16;  // a served title fits the standard banner's 320 px on one line
      text->font = "DejaVuSans";
      text->color = glm::vec4(0.1f, 0.1f, 0.1f, 1.0f);
      text->text = "Ad";
      engine::RectTransform::Of(label)->Place({0.0f, 0.0f}, size);
    }
    if (banner->visible()) {
      // Read on each visible frame, since a later load can replace the creative while the panel
      // stays.
      std::string title = banner->creative().title;
      if (auto* text = panel->GetComponentInChildren<engine::Text>()) text->text = "Ad: " + title;
    }
    if (panel->activeSelf() != banner->visible()) panel->SetActive(banner->visible());
    kept[banner.get()] = panel;
  }
  // Must run before the move below, while the old map still holds the dropped panels. Old keys are
  // only compared, as their banners may no longer exist.
  for (auto& [key, ref] : bannerPanels_)
    if (!kept.count(key))
      if (engine::GameObject* o = ref.get()) engine::Engine::Get().Destroy(o);
  bannerPanels_ = std::move(kept);
}

}  // namespace sdk
