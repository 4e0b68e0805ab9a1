#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "kit/core/CallMethod.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

// The menu's more-games promotion: a small icon of one promoted game that is not installed,
// picked at random from the recorded set, and the full-screen carousel it opens. Online with the
// set switched on, only a set recorded for the configured version is shown (a set still being
// downloaded shows nothing); offline or switched off, whatever set was recorded before. With
// every promoted game installed there is no icon. While the carousel is open it holds one entry
// on the back-button stack; closing it (back key or "SliderClose") removes that entry and picks
// a new icon. Buttons: "SliderMenuAdIcon", "SliderClose", "Left", "Right", "DownloadNow".
class SliderMenuAdHandler : public engine::Component, public engine::ButtonClickHandler {
 public:
  static inline engine::Ref<SliderMenuAdHandler> Instance;
  // Dynamic texture of the icon's picture.
  static constexpr const char* kIconTexture = "moregames_icon";

  engine::Ref<engine::GameObject> SliderMenuAd;
  engine::Ref<engine::GameObject> SliderMenuAdIcon;
  // Which entry of pkgs the icon shows; -1 while none.
  int iconIndex = -1;
  // Candidates: recorded packages not installed, in record order; it only grows.
  std::vector<std::string> pkgs;
  // Page indicators, one per page while there are enough.
  std::vector<engine::Ref<engine::Image>> Dots;

  // Whether the recorded set may be shown now (the rule above).
  static bool SetShowable();
  void ShowMenuAdIcon();
  // Opens the carousel when the set may be shown and has a page; false otherwise.
  bool ShowMenuAdSlider();
  void OnIconClick();
  void OnSliderAdClose();
  void ShowMoreGamesSideOff();
  // Picks a random candidate and shows its stored icon; no candidate or no readable icon hides it.
  engine::Co LoadIcon(engine::Ref<engine::GameObject> icon);
  // Appends the recorded packages that are not installed and not yet candidates.
  void RefreshCandidates();
  // The package the icon shows, or "".
  std::string iconPackage() const;

  void OnButtonClick(const std::string& buttonName) override;
  void Load(engine::FieldReader& r) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<CallMethod> backEntry_;
};
