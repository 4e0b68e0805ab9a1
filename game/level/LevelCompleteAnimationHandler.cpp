/*
 * Plays the level-complete screen as one coroutine, started by EntryAnimation. Parts are reset and
 * the reward credited at once; after the delay come the fade, the buttons, the coin count, the top
 * bar and the slides, and the game state changes last. OnDoubleRewards works later from the
 * rewardVal that the entry left behind.
 */
#include "game/level/LevelCompleteAnimationHandler.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/bridge/ExternalInterfaceHandler.h"
#include "game/bridge/MyAdsManager.h"
#include "game/level/AchievementsHandler.h"
#include "game/level/LevelRewards.h"
#include "game/menu/SoundsHandler.h"
#include "game/state/StaticVariables.h"

namespace {
// How far each button slides in from its start, and the pause after it.
constexpr float kMoreGamesDelta = -337.5f, kMoreGamesWait = 0.25f;
constexpr float kMenuDelta = -319.0f, kMenuWait = 0.15f;
constexpr float kRetryDelta = -300.0f, kRetryWait = 0.35f;
constexpr float kNextDelta = -268.0f, kNextWait = 0.15f;
}  // namespace

void LevelCompleteAnimationHandler::Load(engine::FieldReader& r) {
  ResultScreen::Load(r);
  obj_NextBtn = r.Object("obj_NextBtn");
  obj_2XBtn = r.Object("obj_2XBtn");
}

void LevelCompleteAnimationHandler::Start() { instance = this; }

void LevelCompleteAnimationHandler::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

float LevelCompleteAnimationHandler::EntrySeconds() const {
  // Adds up the waits of EntrySequence, so a changed step there needs the same change here. The
  // coin count itself is left out because the sequence does not wait for it. With all four buttons
  // present the slides add 0.25 + 0.15 + 0.35 + 0.15 = 0.9 s.
  float t = kFadeSeconds + kAfterFade + kAfterCount;
  t += static_cast<float>(obj_ScalingButtons.size() + obj_TopBarMovement.size()) * UiMotion::kStagger;
  if (obj_MoreGames) t += kMoreGamesWait;
  if (obj_MenuBtn) t += kMenuWait;
  if (obj_RetryBtn) t += kRetryWait;
  if (obj_NextBtn) t += kNextWait;
  return t;
}

void LevelCompleteAnimationHandler::EntryAnimation(eGAMESTATE mState, float _fDelaytime) {
  instance = this;
  // Without this stop, an older entry would go on moving the same parts and set its own state at
  // its end.
  StopCoroutine(sequence_);
  sequence_ = StartCoroutine(EntrySequence(mState, _fDelaytime));
}

engine::Co LevelCompleteAnimationHandler::EntrySequence(eGAMESTATE mState, float _fDelaytime) {
  ResetParts();
  for (engine::GameObject* b : {obj_MenuBtn.get(), obj_RetryBtn.get(), obj_MoreGames.get(), obj_NextBtn.get()})
    if (b) {
      // The tween goes first, or one still running could pull the button away from its start
      // position.
      UiMotion::StopTweens(b);
      UiMotion::SetAnchoredX(b, kButtonStartX);
    }
  doubled_ = false;
  float seconds = DrivingSeconds();
  CreditReward(LevelRewards::Complete(seconds, StaticVariables::iSelectedLevel), seconds);
  co_await engine::WaitForSeconds(_fDelaytime);

  if (SoundsHandler::Instance) SoundsHandler::Instance->OnPlayEffect(eEffectSoundSource::LevelComplete);
  FadeInBackground();
  co_await engine::WaitForSeconds(kFadeSeconds);
  co_await engine::WaitForSeconds(kAfterFade);
  co_await UiMotion::ScaleInButtons(&obj_ScalingButtons);
  // Not awaited: the count takes 0.5 s but the next wait is 0.35 s, so the top bar starts moving
  // while the last 0.15 s of counting runs.
  CountRewards(0, rewardVal, kCountSeconds);
  co_await engine::WaitForSeconds(kAfterCount);
  co_await UiMotion::SlideInTopBar(&obj_TopBarMovement);
  co_await SlideIn(obj_MoreGames.get(), kMoreGamesDelta, kMoreGamesWait);
  co_await SlideIn(obj_MenuBtn.get(), kMenuDelta, kMenuWait);
  // Has to come after CreditReward, since the score it submits is the coin balance.
  ReportLevelComplete();
  co_await SlideIn(obj_RetryBtn.get(), kRetryDelta, kRetryWait);
  co_await SlideIn(obj_NextBtn.get(), kNextDelta, kNextWait);
  StaticVariables::mGameState = mState;
}

void LevelCompleteAnimationHandler::ReportLevelComplete() {
  if (AchievementsHandler* a = AchievementsHandler::Instance.get()) a->ChekForAchievements();
  else engine::Log::Error("level complete without an achievements handler: no achievements checked");
  ExternalInterfaceHandler* ui = ExternalInterfaceHandler::Instance.get();
  ui->OnPGSRelatedCalls(eBUTTON_CALL_STATE::SubmitScore, StaticVariables::iTotalCoins);
  ui->OnAdsRelatedCalls(eADS_STATE::LevelComplete, StaticVariables::iSelectedLevel);
  // After the levels the configuration lists, the facade asks for a rating a moment later.
  if (MyAdsManager* facade = MyAdsManager::myScript.get()) facade->CheckRate(StaticVariables::iSelectedLevel, kRatePromptDelay);
}

void LevelCompleteAnimationHandler::OnDoubleRewards() {
  if (doubled_) {
    engine::Log::Warning("double reward already given for this level");
    return;
  }
  doubled_ = true;
  if (engine::GameObject* b = obj_2XBtn.get()) b->SetActive(false);
  // The count and the balance both need the single share, so rewardVal is doubled last. With a
  // reward of 400 the display runs from 400 to 800, the balance grows by another 400, and
  // rewardVal ends at 800.
  CountRewards(rewardVal, 2 * rewardVal, kCountSeconds);
  StaticVariables::iTotalCoins += rewardVal;
  rewardVal = 2 * rewardVal;
}
