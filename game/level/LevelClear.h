#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "game/bridge/ServiceKit.h"

// The level-clear popup the truck opens after the last end point: a rewarded video worth 500
// coins ("PlayVideo") or a refusal ("NoThanks"); either way the level-complete screen follows.
class LevelClear : public engine::Component, public engine::ButtonClickHandler {
 public:
  void Awake() override;
  void OnDestroy() override;

  // The popup once created; null when it died.
  static inline engine::Ref<LevelClear> Instance;

  // The popup's buttons, by name.
  void OnButtonClick(const std::string& _btnName) override;
  // Asks for the video; only a video watched to the end rewards.
  void PlayVideo();
  void NoThanks();
  // The video was watched: 500 coins with a toast, then the level-complete screen. Does nothing
  // unless the popup is on screen, so one popup pays once.
  void PlayVideoSuccess();

  static constexpr int kVideoCoins = 500;
  static inline const std::string kPage = "Level Clear Video Success";

 private:
  // Reports the page, starts the level-complete screen and closes the popup.
  void Close();

  ServiceKit::RewardVideoCallback videoDone_;
};
