#pragma once
#include <string>

#include "engine/core/EngineSystem.h"
#include "kit/core/KitGame.h"

// The game as the kit reaches it: the level's pause panel, truck and screen state, the back key,
// the language table and the reward branches of finished videos. Owned by the engine and
// registered with the kit when the game's components are registered; every target may be missing
// (a resume video finished in the menu, a run without the facade) and is then skipped.
class GameKitLink : public KitGame, public engine::EngineState {
 public:
  bool IsPausePanelActive() override;
  void PauseTruck() override;
  void ResumeTruck() override;
  void SetGameState(int state) override;
  int GameState() override;
  bool BackKey() override;
  std::string Translate(const std::string& phrase) override;
  int LanguageIndex() override;
  void VideoSuccessDoubleReward() override;
  void VideoSuccessWatchAndEarn() override;
  void VideoSuccessUpgradeUnlock() override;
  void ResumeVideoSuccess() override;
  void LevelClearVideoSuccess() override;
  void AddCoins(int coins, bool toast) override;
  int Profile() override;
};
