/*
 * Plays a page's entry and exit as timed coroutines. Both share sequence_, so starting either one
 * stops the other, and an entry cut short never reaches its state change. An entry hides and
 * resets the parts first, then waits out the delay, fades the background, and brings in the top
 * bar before the buttons.
 */
#include "game/menu/LevelSelectionAnimationHandler.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/state/StaticVariables.h"

void LevelSelectionAnimationHandler::Load(engine::FieldReader& r) {
  auto parts = [&](const char* key) {
    auto objects = r.Objects(key);
    return UiMotion::Parts(objects.begin(), objects.end());
  };
  canvas_BG = r.Get<engine::CanvasGroup>("canvas_BG");
  obj_ScalingButtons = parts("obj_ScalingButtons");
  obj_TopBarMovement = parts("obj_TopBarMovement");
  canvas_TruckBG = r.Get<engine::CanvasGroup>("canvas_TruckBG");
  obj_BackBtn = r.Object("obj_BackBtn");
  obj_PlayBtn = r.Object("obj_PlayBtn");
  obj_MoreGames = r.Object("obj_MoreGames");
}

float LevelSelectionAnimationHandler::EntrySeconds() const {
  // Two top bar parts and three buttons give 0.15 + 0.25 seconds plus five staggers.
  float items = static_cast<float>(obj_TopBarMovement.size() + obj_ScalingButtons.size());
  return kFadeSeconds + kAfterFade + items * UiMotion::kStagger;
}

void LevelSelectionAnimationHandler::EntryAnimation(eGAMESTATE mState, float _fDelaytime) {
  StopCoroutine(sequence_);
  sequence_ = StartCoroutine(EntrySequence(mState, _fDelaytime));
}

void LevelSelectionAnimationHandler::ExitAnimation() {
  StopCoroutine(sequence_);
  sequence_ = StartCoroutine(ExitSequence());
}

void LevelSelectionAnimationHandler::UpdateBGCanvas(float val) {
  if (engine::CanvasGroup* bg = canvas_BG.get()) bg->alpha = val;
}

engine::Co LevelSelectionAnimationHandler::EntrySequence(eGAMESTATE mState, float _fDelaytime) {
  engine::CanvasGroup* bg = canvas_BG.get();
  if (bg) {
    // An older fade must stop first, or it would keep writing alpha over the zero set here.
    UiMotion::StopTweens(bg->gameObject());
    bg->alpha = 0.0f;
  }
  UiMotion::ResetTopBarAndButtons(obj_TopBarMovement, obj_ScalingButtons);
  co_await engine::WaitForSeconds(_fDelaytime);
  // A page without a background still keeps the fade's time, so its buttons wake up on time.
  if (engine::CanvasGroup* live = canvas_BG.get()) {
    engine::Ref<LevelSelectionAnimationHandler> self(this);
    engine::Tweens::Value(live->gameObject(), 0.0f, 1.0f, kFadeSeconds, [self](float v) {
      if (self) self->UpdateBGCanvas(v);
    });
  } else {
    engine::Log::Warning("LevelSelectionAnimationHandler on '" + gameObject()->name + "': no background to fade");
  }
  // The tween runs on its own, so the sequence waits the same time for it to finish.
  co_await engine::WaitForSeconds(kFadeSeconds);
  co_await engine::WaitForSeconds(kAfterFade);
  co_await UiMotion::SlideInTopBar(&obj_TopBarMovement);
  co_await UiMotion::ScaleInButtons(&obj_ScalingButtons);
  // Set last, so code that tests the state sees the page as ready only after its parts were
  // brought in.
  StaticVariables::mGameState = mState;
}

engine::Co LevelSelectionAnimationHandler::ExitSequence() {
  co_await engine::WaitForSeconds(kExitSeconds);
  gameObject()->SetActive(false);
}
