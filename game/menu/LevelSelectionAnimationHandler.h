#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/menu/UiMotion.h"
#include "game/state/eGAMESTATE.h"

namespace engine {
class CanvasGroup;
}

// Entry and exit of the level page, the coin shop, the free cash and settings pages and every
// popup: the background fades in, then the top bar and the buttons arrive one by one, and only
// then is the page's state set. The sequences run on this component and stop when the page is
// deactivated.
class LevelSelectionAnimationHandler : public engine::Component {
 public:
  // The page background whose opacity fades in.
  engine::Ref<engine::CanvasGroup> canvas_BG;
  UiMotion::Parts obj_ScalingButtons;
  UiMotion::Parts obj_TopBarMovement;
  // Authored with the page; the animation does not move them.
  engine::Ref<engine::CanvasGroup> canvas_TruckBG;
  engine::Ref<engine::GameObject> obj_BackBtn;
  engine::Ref<engine::GameObject> obj_PlayBtn;
  engine::Ref<engine::GameObject> obj_MoreGames;

  static constexpr float kFadeSeconds = 0.15f;
  static constexpr float kAfterFade = 0.25f;
  static constexpr float kExitSeconds = 0.1f;

  // Resets the parts, waits _fDelaytime, brings them in, then sets the state to mState. A new
  // entry replaces one still running.
  void EntryAnimation(eGAMESTATE mState, float _fDelaytime);
  // Deactivates the page after a short pause.
  void ExitAnimation();
  // The background fade's step.
  void UpdateBGCanvas(float val);
  // Seconds from the start of an entry (after its delay) to the state change.
  float EntrySeconds() const;

  void Load(engine::FieldReader& r) override;

 private:
  engine::Co EntrySequence(eGAMESTATE mState, float _fDelaytime);
  engine::Co ExitSequence();
  int sequence_ = 0;
};
