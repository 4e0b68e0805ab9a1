/*
 * Plays the level-fail screen as one coroutine. The reward is credited and the reason filled in
 * before the delay, so both are ready when the background fades in; then come the scaling buttons,
 * the coin count, the top bar and the remaining buttons, and the game state changes last.
 */
#include "game/level/LevelFailAnimationHandler.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/bridge/ExternalInterfaceHandler.h"
#include "game/level/LevelRewards.h"
#include "game/menu/SoundsHandler.h"
#include "game/menu/UITextObserver.h"
#include "game/state/StaticVariables.h"

namespace {
constexpr float kMenuDelta = -319.0f, kMenuWait = 0.15f;
constexpr float kMoreGamesDelta = -337.5f, kMoreGamesWait = 0.25f;
constexpr float kRetryWait = 0.15f;
}  // namespace

void LevelFailAnimationHandler::Load(engine::FieldReader& r) {
  ResultScreen::Load(r);
  txt_FailReason = r.Get<engine::Text>("txt_FailReason");
}

void LevelFailAnimationHandler::Awake() { Instance = this; }

// The returned strings are lookup keys for translated text, so rewording one here also means
// changing it in the language data.
std::string LevelFailAnimationHandler::FailReasonKey(TruckController::FailReason reason) {
  using R = TruckController::FailReason;
  switch (reason) {
    case R::Time: return "Time ran out";
    case R::Water: return "You drove into the water";
    case R::Hills: return "You hit the hills";
    case R::OffRoad: return "You drove off the road";
    case R::None: break;
  }
  return "";
}

void LevelFailAnimationHandler::ShowFailReason() {
  engine::Text* t = txt_FailReason.get();
  if (!t) return;
  TruckController* truck = TruckController::Instance.get();
  // A missing truck is treated like a failure without a known reason: the key is empty and the
  // line is blanked.
  std::string key = FailReasonKey(truck ? truck->failReason() : TruckController::FailReason::None);
  if (key.empty()) t->text.clear();
  else UITextObserver::Follow(t, key);
}

void LevelFailAnimationHandler::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

float LevelFailAnimationHandler::EntrySeconds() const {
  // Follows the waits in EntrySequence and must change along with them. All three buttons together
  // add 0.15 + 0.25 + 0.15 = 0.55 s.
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
  ShowFailReason();
  for (engine::GameObject* b : {obj_MenuBtn.get(), obj_MoreGames.get()})
    if (b) {
      UiMotion::StopTweens(b);
      UiMotion::SetAnchoredX(b, kButtonStartX);
    }
  // Retry grows in place instead of sliding, so it starts at scale zero and keeps its position.
  if (engine::GameObject* retry = obj_RetryBtn.get()) {
    UiMotion::StopTweens(retry);
    UiMotion::SetScale(retry, 0.0f);
  }
  co_await engine::WaitForSeconds(_fDelaytime);

  if (SoundsHandler::Instance) SoundsHandler::Instance->OnPlayEffect(eEffectSoundSource::LevelFail);
  FadeInBackground();
  co_await engine::WaitForSeconds(kFadeSeconds);
  co_await UiMotion::ScaleInButtons(&obj_ScalingButtons);
  // Runs beside the sequence: counting takes 1.5 s but the wait is 1 s, so the top bar starts with
  // half a second of counting left.
  CountRewards(0, rewardVal, kCountSeconds);
  co_await engine::WaitForSeconds(kAfterCount);
  co_await UiMotion::SlideInTopBar(&obj_TopBarMovement);
  ExternalInterfaceHandler::Instance->OnAdsRelatedCalls(eADS_STATE::LevelFailed, StaticVariables::iSelectedLevel);
  co_await SlideIn(obj_MenuBtn.get(), kMenuDelta, kMenuWait);
  co_await SlideIn(obj_MoreGames.get(), kMoreGamesDelta, kMoreGamesWait);
  co_await ScaleIn(obj_RetryBtn.get(), kRetryWait);
  // Set last, so code that watches for this state sees it after the buttons have had their entry
  // time.
  StaticVariables::mGameState = mState;
}
