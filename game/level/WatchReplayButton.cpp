/*
 * Starts the last run's replay from the complete screen, or restores the screen and shows a toast
 * when that does not work.
 */
#include "game/level/WatchReplayButton.h"

#include "game/bridge/ServiceKit.h"
#include "game/level/Replay.h"
#include "game/menu/LanguageHandler.h"
#include "game/menu/SoundsHandler.h"
#include "game/state/StaticVariables.h"

void WatchReplayButton::OnButtonClick(const std::string& buttonName) {
  if (SoundsHandler::Instance) SoundsHandler::Instance->PlayButtonSound();
  // The click sound has already played by now, even for clicks ignored here.
  if (buttonName != kButton || StaticVariables::mGameState != eGAMESTATE::LevelComplete) return;
  // Leaving the screen: nothing on it acts any more.
  StaticVariables::mGameState = eGAMESTATE::None;
  if (Replay::WatchLast()) return;
  // Without this the guard above would ignore further clicks.
  StaticVariables::mGameState = eGAMESTATE::LevelComplete;
  ServiceKit::Current().ShowToast(LanguageHandler::GetCurrentLanguageText(kNoReplay));
}
