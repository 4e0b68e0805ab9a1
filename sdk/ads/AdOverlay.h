#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "sdk/ads/AdCreative.h"

namespace engine {
class Button;
class GameObject;
class RawImage;
class Text;
class VideoPlayer;
}  // namespace engine

namespace sdk {

class DesktopAd;
class DesktopAdNetwork;
class DesktopBanner;

// What the desktop ad network draws: the full-screen ad on a canvas above every other one (its
// backdrop takes every pointer press, the network holds back keys), and the banners just below.
// Showing pauses the application and takes its focus, closing gives them back, as a real ad
// does; the time scale is never touched. Buttons: "AdClose" (an interstitial's after
// "AdNetwork.interstitialCloseDelay" s; a rewarded ad's at once, but pressed before the end of
// the "AdNetwork.rewardedDuration" s countdown it closes without a reward), "AdClick" (opens the
// creative's target in the browser). A rewarded ad ends on an end card that closes by itself
// after "AdNetwork.endCardSeconds" s. A clip creative plays, looping, through the engine's video
// player in place of the picture. Times are real (unscaled) seconds.
class AdOverlay : public engine::Component {
 public:
  static constexpr int kSortingOrder = 2000;
  static constexpr int kBannerSortingOrder = 1900;

  // The overlay of the running engine, created on first use in the persistent scene.
  static AdOverlay& Get(DesktopAdNetwork& network);
  static AdOverlay* Find();

  // False when another ad is up.
  bool Show(std::shared_ptr<DesktopAd> ad, const AdCreative& creative);
  // "none", "interstitial", "rewarded", "appopen".
  std::string onScreen() const;
  // The name of the creative on screen ("" when none).
  std::string creativeOnScreen() const { return ad_ ? creative_.name : std::string(); }
  // Frames of the clip on screen shown so far (0 for a picture or no ad).
  int clipFrames() const;

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  void Build();
  void Close();
  void Click();
  void UpdateFullScreen();
  void UpdateBanners();
  engine::GameObject* MakeButton(const std::string& name, engine::GameObject* parent, glm::vec2 at, glm::vec2 size,
                                 glm::vec4 color);
  engine::Text* MakeText(const std::string& name, engine::GameObject* parent, int size, glm::vec2 at, glm::vec2 box);

  DesktopAdNetwork* network_ = nullptr;
  std::shared_ptr<DesktopAd> ad_;
  AdCreative creative_;
  double shownAt_ = 0.0;
  double endCardAt_ = -1.0;
  engine::GameObject* screen_ = nullptr;
  engine::RawImage* picture_ = nullptr;
  engine::VideoPlayer* clip_ = nullptr;
  engine::Text* title_ = nullptr;
  engine::Text* countdown_ = nullptr;
  engine::Button* close_ = nullptr;
  engine::Text* closeLabel_ = nullptr;
  engine::GameObject* endCard_ = nullptr;
  engine::GameObject* bannerRoot_ = nullptr;
  std::map<const DesktopBanner*, engine::Ref<engine::GameObject>> bannerPanels_;
};

}  // namespace sdk
