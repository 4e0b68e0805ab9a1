#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "kit/core/RewardType_Vantrel.h"

// The kit's game-side bridge: hooks the kit calls on events a game may act on (empty here), and
// the wording of toast texts written into the toast panel.
class BridgeManager_Vantrel : public engine::Component {
 public:
  static inline engine::Ref<BridgeManager_Vantrel> Instance;

  // The reward branch of a finished video: restores a stopped time scale, asks for the next
  // video, logs, then runs `branch`'s target (none: the video's caller paid it).
  void MainThreadOnRewardedFinished(std::optional<RewardType_Vantrel> branch);
  // A video closed before its end: asks for the next one.
  void OnRewardVideoMiddleClosed();
  // No video could be shown: tells the player so ("Video not available, try again later").
  void OnNoRewardedVideoAdsFound();
  static inline const std::string kNoVideoToast = "Video not available, try again later";

  // Hooks without behaviour in this game.
  void OnFacebookShare(bool /*signIn*/) {}
  void OnSignInEvent(bool /*isSignIn*/) {}
  // Opens the designed exit page (the first scene's "KitCanvas/ExitGamePage").
  void ShowExitPage();

  // Writes the toast text for `msg` into the first text element of the toast panel.
  void ToastContent(const std::string& msg);
  // The text ToastContent writes: reward messages get the amount and the translated phrase.
  static std::string ToastText(const std::string& msg);
  // The text last written (also when no panel could take it).
  const std::string& lastToastText() const { return lastToastText_; }
  // Toasts written so far: tells a repeated text apart from a toast that never came.
  int toastCount() const { return toastCount_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  std::string lastToastText_;
  int toastCount_ = 0;
};
