#pragma once
#include <string>

#include "engine/core/Component.h"

// The kit's game-side bridge: hooks the kit calls on events a game may act on (empty here), and
// the wording of toast texts written into the toast panel.
class BridgeManager_Vantrel : public engine::Component {
 public:
  static inline BridgeManager_Vantrel* Instance = nullptr;

  // Hooks without behaviour in this game.
  void OnNoRewardedVideoAdsFound() {}
  void OnFacebookShare(bool /*signIn*/) {}
  void OnSignInEvent(bool /*isSignIn*/) {}
  void ShowExitPage() {}

  // Writes the toast text for `msg` into the first text element of the toast panel.
  void ToastContent(const std::string& msg);
  // The text ToastContent writes: reward messages get the amount and the translated phrase.
  static std::string ToastText(const std::string& msg);
  // The text last written (also when no panel could take it).
  const std::string& lastToastText() const { return lastToastText_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  std::string lastToastText_;
};
