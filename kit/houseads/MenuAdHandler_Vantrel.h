#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class RawImage;
class Text;
}  // namespace engine

// The first scene's start-up ad: when the start-up reaches its hand-off it decides by
// BaseData.MenuAds[PresentAdIndex] whether to show the maker's own full-screen ad (the stored
// picture, a tap opens the promoted game's store page, a close control goes on), a network
// interstitial, or nothing, and then leaves the first scene for PluginManager.NextScene.
// Lives on the "MenuAdCanvas" object of "BaseScene", whose child "MenuAd" is the panel.
class MenuAdHandler_Vantrel : public engine::Component {
 public:
  static inline engine::Ref<MenuAdHandler_Vantrel> Instance;
  // Dynamic texture that shows the stored picture ("dyn:" + this on the panel's raw image).
  static constexpr const char* kTexture = "vantrel_ad";

  int PresentAdIndex = 0;
  int TotalAdsCount = 0;
  engine::Ref<engine::GameObject> MenuAd;
  // Width and height of the picture shown; 0 until one was read.
  int menuAdTextureWidth = 0;
  int menuAdTextureHeight = 0;
  engine::Ref<engine::RawImage> menuAd;
  engine::Ref<engine::Image> progressBar;
  engine::Ref<engine::Text> progressText;

  // True once a start-up ad was started in this run of the program.
  static bool isAdLoaded();
  static void SetAdLoaded(bool loaded);

  // The stored picture: persistent data folder + "/vantrel_ad.jpg".
  static std::string PicturePath();

  // The start-up's hand-off: the decision when online, else straight on.
  void StartDecision();
  void LoadMenuAd();
  void LoadAd(int AdIndex);
  engine::Co LoadVantrelAd();
  void GooglePlayGamesMainThread();
  void OnAdClick();
  void Close();
  void DisableMenuAd();
  // Leaves the first scene (once, and only from it); starts the more-games download first when
  // the recorded icon set is not the configured version.
  void LoadGameScene();
  void ShowInterstitial();
  void ShowRewardedVideo();
  void RequestInterstitial();
  void Purchase();
  void Download(const std::string& assetPackName);
  engine::Co DownloadFile(std::string assetPackName);
  engine::Co loadScene(std::string SceneName);
  // The panel is up, waiting for a tap or a close, or its picture is being read for it.
  bool showing() const;
  // A larger stored picture is shown averaged down to fit this box.
  static constexpr int kMaxShownWidth = 2560;
  static constexpr int kMaxShownHeight = 1440;

  void Load(engine::FieldReader& r) override;
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  bool reading_ = false;
};
