#include "game/level/LevelFailAnimationHandler.h"

#include "engine/core/GameObject.h"
#include "game/bridge/ExternalInterfaceHandler.h"
#include "game/level/LevelRewards.h"
#include "game/menu/SoundsHandler.h"
#include "game/state/StaticVariables.h"

namespace {
constexpr float kMenuDelta = -319.0f, kMenuWait = 0.15f;
constexpr float kMoreGamesDelta = -337.5f, kMoreGamesWait = 0.25f;
constexpr float kRetryWait = 0.15f;
}  // namespace

void LevelFailAnimationHandler::Awake() { instance_ = this; }

void LevelFailAnimationHandler::OnDestroy() {
  if (instance_.get() == this) instance_ = nullptr;
}

float LevelFailAnimationHandler::EntrySeconds() const {
  float t = kFadeSeconds + kAfterCount;
  t += static_cast<float>(obj_ScalingButtons.size() + obj_TopBarMovement.size()) * UiMotion::kStagger;
  if (obj_MenuBtn) t += kMenuWait;
  if (obj_MoreGames) t += kMoreGamesWait;
  if (obj_RetryBtn) t += kRetryWait;
  return t;
}

void LevelFailAnimationHandler::EntryAnimation(eGAMESTATE mState, float _fDelaytime) {
  StopCoroutine(sequence_);
  sequence_ = StartCoroutine(EntrySequence(mState, _fDelaytime));
}

engine::Co LevelFailAnimationHandler::EntrySequence(eGAMESTATE mState, float _fDelaytime) {
  ResetParts();
  float seconds = DrivingSeconds();
  CreditReward(LevelRewards::Fail(seconds, StaticVariables::iSelectedLevel), seconds);
  for (engine::GameObject* b : {obj_MenuBtn.get(), obj_MoreGames.get()})
    if (b) {
      UiMotion::StopTweens(b);
      UiMotion::SetAnchoredX(b, kButtonStartX);
    }
  if (engine::GameObject* retry = obj_RetryBtn.get()) {
    UiMotion::StopTweens(retry);
    UiMotion::SetScale(retry, 0.0f);
  }
  co_await engine::WaitForSeconds(_fDelaytime);

  if (SoundsHandler::Instance) SoundsHandler::Instance->OnPlayEffect(eEffectSoundSource::LevelFail);
  FadeInBackground();
  co_await engine::WaitForSeconds(kFadeSeconds);
  co_await UiMotion::ScaleInButtons(&obj_ScalingButtons);
  CountRewards(0, rewardVal, kCountSeconds);
  co_await engine::WaitForSeconds(kAfterCount);
  co_await UiMotion::SlideInTopBar(&obj_TopBarMovement);
  ExternalInterfaceHandler::Instance()->OnAdsRelatedCalls(eADS_STATE::LevelFailed, StaticVariables::iSelectedLevel);
  co_await SlideIn(obj_MenuBtn.get(), kMenuDelta, kMenuWait);
  co_await SlideIn(obj_MoreGames.get(), kMoreGamesDelta, kMoreGamesWait);
  co_await ScaleIn(obj_RetryBtn.get(), kRetryWait);
  StaticVariables::mGameState = mState;
}
