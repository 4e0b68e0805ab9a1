/*
 * Empties all the game hooks, destroying what their functions captured; a hook added to the class
 * needs its own line here.
 */
#include "kit/core/KitGameHooks.h"

void KitGameHooks::Clear() {
  isPausePanelActive = nullptr;
  pauseTruck = nullptr;
  resumeTruck = nullptr;
  setGameState = nullptr;
  gameState = nullptr;
  backKey = nullptr;
  translate = nullptr;
  languageIndex = nullptr;
  videoSuccessDoubleReward = nullptr;
  videoSuccessWatchAndEarn = nullptr;
  videoSuccessUpgradeUnlock = nullptr;
  resumeVideoSuccess = nullptr;
  levelClearVideoSuccess = nullptr;
}
