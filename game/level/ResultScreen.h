#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "game/menu/UiMotion.h"
#include "game/state/eGAMESTATE.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

// What the level-complete and level-fail screens share: their parts, the reward they credit and
// count up, the time text, the background fade and the moves of their entry sequences. Each
// entry resets the parts, credits the reward at once, and hands the screen to its buttons (sets
// the state) only at its very end.
class ResultScreen : public engine::Component {
 public:
  void Load(engine::FieldReader& r) override;

  // Writes `val` in decimal to the reward text.
  void UpdateRewards(int val);
  // The background fade's step (both backgrounds).
  void UpdateBGCanvas(float val);
  // Deactivates the screen after a short pause.
  void ExitAnimation();

  engine::Ref<engine::CanvasGroup> canvas_BG;
  engine::Ref<engine::CanvasGroup> canvas_TruckBG;
  UiMotion::Parts obj_ScalingButtons;
  UiMotion::Parts obj_TopBarMovement;
  engine::Ref<engine::GameObject> obj_MenuBtn;
  engine::Ref<engine::GameObject> obj_RetryBtn;
  engine::Ref<engine::GameObject> obj_MoreGames;
  engine::Ref<engine::Text> txt_TimeVal;
  engine::Ref<engine::Text> txt_RewardVal;
  // The coin reward of this opening.
  int rewardVal = 0;

  static constexpr float kMoveSeconds = 0.35f;
  static constexpr float kFadeSeconds = 0.15f;
  static constexpr float kButtonStartX = 350.0f;
  static constexpr float kExitSeconds = 0.1f;

 protected:
  // Backgrounds to alpha 0, scaling buttons to scale 0, top-bar items to anchored x 400.
  void ResetParts();
  // The time text and the reward: shown as "0" and credited to the balance at once.
  void CreditReward(int reward, float drivingSeconds);
  // The level's total driving time; 0 (and an error line) without a level timer.
  static float DrivingSeconds();
  void FadeInBackground();
  // Counts the reward text from `from` to `to`.
  engine::TweenHandle CountRewards(int from, int to, float seconds);
  // A present part slides by `delta` in local x, then the sequence waits `wait`; a missing part
  // is skipped together with its wait.
  static engine::Co SlideIn(engine::GameObject* part, float delta, float wait);
  // A present part scales to 1 (ease-out cubic), then the sequence waits `wait`.
  static engine::Co ScaleIn(engine::GameObject* part, float wait);

  int sequence_ = 0;

 private:
  engine::Co ExitSequence();
};
