/*
 * Holds the steps from which an entry sequence of a result screen is put together, and the delayed
 * exit. ResetParts comes first, then CreditReward writes the texts and changes the balance, and
 * the fade, the count and the moves only animate what is shown. The tweens call back into
 * UpdateBGCanvas and UpdateRewards, which skip a missing part.
 */
#include "game/level/ResultScreen.h"

#include <string>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/level/GameTimerHandler.h"
#include "game/level/LevelRewards.h"
#include "game/state/StaticVariables.h"

void ResultScreen::Load(engine::FieldReader& r) {
  auto parts = [&](const char* key) {
    // Kept in a local so that both iterators below come from the same list.
    auto objects = r.Objects(key);
    return UiMotion::Parts(objects.begin(), objects.end());
  };
  canvas_BG = r.Get<engine::CanvasGroup>("canvas_BG");
  canvas_TruckBG = r.Get<engine::CanvasGroup>("canvas_TruckBG");
  obj_ScalingButtons = parts("obj_ScalingButtons");
  obj_TopBarMovement = parts("obj_TopBarMovement");
  obj_MenuBtn = r.Object("obj_MenuBtn");
  obj_RetryBtn = r.Object("obj_RetryBtn");
  obj_MoreGames = r.Object("obj_MoreGames");
  txt_TimeVal = r.Get<engine::Text>("txt_TimeVal");
  txt_RewardVal = r.Get<engine::Text>("txt_RewardVal");
}

void ResultScreen::UpdateRewards(int val) {
  if (engine::Text* t = txt_RewardVal.get()) t->text = std::to_string(val);
}

void ResultScreen::UpdateBGCanvas(float val) {
  if (engine::CanvasGroup* bg = canvas_BG.get()) bg->alpha = val;
  if (engine::CanvasGroup* bg = canvas_TruckBG.get()) bg->alpha = val;
}

void ResultScreen::ExitAnimation() {
  // A second call stops the pause already running and starts it anew, so only one sequence is held
  // in sequence_.
  StopCoroutine(sequence_);
  sequence_ = StartCoroutine(ExitSequence());
}

engine::Co ResultScreen::ExitSequence() {
  co_await engine::WaitForSeconds(kExitSeconds);
  gameObject()->SetActive(false);
}

void ResultScreen::ResetParts() {
  for (engine::CanvasGroup* bg : {canvas_BG.get(), canvas_TruckBG.get()}) {
    if (!bg) continue;
    // Stopped before the alpha is zeroed, so that a tween on the background's object cannot change
    // it afterwards.
    UiMotion::StopTweens(bg->gameObject());
    bg->alpha = 0.0f;
  }
  UiMotion::ResetTopBarAndButtons(obj_TopBarMovement, obj_ScalingButtons);
}

float ResultScreen::DrivingSeconds() {
  if (GameTimerHandler* timer = GameTimerHandler::Instance.get()) return timer->iLevelTime;
  engine::Log::Error("result screen without a level timer: the driving time counts as 0");
  return 0.0f;
}

void ResultScreen::CreditReward(int reward, float drivingSeconds) {
  if (engine::Text* t = txt_TimeVal.get()) t->text = LevelRewards::TimeText(drivingSeconds);
  rewardVal = reward;
  UpdateRewards(0);
  // Added on each call, so an opening must credit its reward only once.
  StaticVariables::iTotalCoins += rewardVal;
}

void ResultScreen::FadeInBackground() {
  // The callback can run after the screen is gone, so it tests a Ref instead of using a bare this.
  engine::Ref<ResultScreen> self(this);
  engine::Tweens::Value(gameObject(), 0.0f, 1.0f, kFadeSeconds, [self](float v) {
    if (self) self->UpdateBGCanvas(v);
  });
}

engine::TweenHandle ResultScreen::CountRewards(int from, int to, float seconds) {
  engine::Ref<ResultScreen> self(this);
  return engine::Tweens::Value(gameObject(), static_cast<float>(from), static_cast<float>(to), seconds, [self](float v) {
           // The cast drops the fraction. With the ease-out, a count from 0 to 200 already shows
           // 175 at half its time.
           if (self) self->UpdateRewards(static_cast<int>(v));
         })
      .SetEase(engine::Ease::EaseOutCubic);
}

engine::Co ResultScreen::SlideIn(engine::GameObject* part, float delta, float wait) {
  if (!part) co_return;
  UiMotion::SlideLocalX(part, delta, kMoveSeconds, engine::Ease::EaseOutCubic);
  // The wait is independent of kMoveSeconds: a shorter one lets the next move start while this
  // part still slides.
  co_await engine::WaitForSeconds(wait);
}

engine::Co ResultScreen::ScaleIn(engine::GameObject* part, float wait) {
  if (!part) co_return;
  UiMotion::ScaleTo(part, 1.0f, kMoveSeconds, engine::Ease::EaseOutCubic);
  co_await engine::WaitForSeconds(wait);
}
