#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/bridge/eBUTTON_CALL_STATE.h"
#include "game/state/eGAMESTATE.h"

namespace engine {
class Text;
}  // namespace engine

// The moves of the screens over a running level: each waits its delay (at least one frame),
// then activates its page and starts the page's animator, which sets the state when its entry
// ends; a page without an animator takes the state at once. It also picks the popup that "Next"
// opens on the way out of a completed level.
class InGameScreenTransitions : public engine::Component {
 public:
  // The pages it moves.
  engine::Ref<engine::GameObject> resume, pause, levelFail, levelComplete;
  // The popups "Next" may open over the complete screen, and the texts of two of them.
  engine::Ref<engine::GameObject> secondTruckPopup, ratePopup, sharePopup;
  engine::Ref<engine::Text> rateText, shareText;

  void ShowResumePoint(float delay);
  void CloseResumePoint(float delay);
  // Also closes a declined resume offer under the fail screen.
  void ShowLevelFail(float delay);
  // Unlocks the next level first.
  void ShowLevelComplete(float delay);
  // Pauses the truck at once and shows the page after the delay.
  void ShowPause(float delay);
  // Closes the page at once and resumes the truck kResumeAfterPause later.
  void ClosePausePage();
  // Opens the popup due on the way from the complete screen to the level page; false when none
  // is due.
  bool ShowNextPopup();
  // Activates a page and starts its page animator towards `state`.
  static void EnterPage(engine::GameObject* page, eGAMESTATE state);

  static constexpr float kResumeAfterPause = 0.5f;

 private:
  // Opens a popup over the complete screen with its text from the interface.
  static void ShowPopUp(engine::GameObject* popup, engine::Text* description, eBUTTON_CALL_STATE kind);
  static bool EarnsSecondTruck();
  engine::Co ShowResumePointSequence(float delay);
  engine::Co CloseResumePointSequence(float delay, int offer);
  engine::Co ShowLevelFailSequence(float delay);
  engine::Co ShowLevelCompleteSequence(float delay);
  engine::Co ShowPauseSequence(float delay);
  engine::Co ClosePauseSequence();

  // Counts the resume offers opened, so a delayed close knows whether its offer is still up.
  int resumeOffer_ = 0;
};
