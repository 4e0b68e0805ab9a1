#pragma once
#include <string>

// What the kit needs from the game without depending on it (the kit sits below the game). The game
// implements it and registers one instance with the live engine; until then, and for whatever the
// game leaves out, these defaults answer: no game part there, so the kit skips that step.
class KitGame {
 public:
  virtual ~KitGame() = default;

  // The game's screen state by its integer value (None 0, Menu 1, GamePlay 7).
  static constexpr int kStateNone = 0;
  static constexpr int kStateMenu = 1;
  static constexpr int kStateGamePlay = 7;

  // The level scene's pause panel is on screen.
  virtual bool IsPausePanelActive() { return false; }
  // Pause and resume the truck.
  virtual void PauseTruck() {}
  virtual void ResumeTruck() {}
  // Sets and reads the game's screen state.
  virtual void SetGameState(int /*state*/) {}
  virtual int GameState() { return kStateGamePlay; }
  // The game's own answer to the back key on the screen now showing (a page back, the pause
  // page); true when it took the press, and the kit then shows no exit prompt.
  virtual bool BackKey() { return false; }
  // The current language's translation of an English phrase, and the language index.
  virtual std::string Translate(const std::string& phrase) { return phrase; }
  virtual int LanguageIndex() { return 0; }
  // Adds coins to the player's balance, with the coins toast when `toast` is set.
  virtual void AddCoins(int /*coins*/, bool /*toast*/) { NothingPaid("coin balance"); }
  // The publisher profile (0 to 2) whose social pages the follow rewards open.
  virtual int Profile() { return 0; }
  // The reward branch targets of finished videos that no caller's callback pays: the facade's
  // double reward, watch-and-earn and upgrade unlock, the level's resume, the level-clear reward.
  // The defaults log that nothing was paid.
  virtual void VideoSuccessDoubleReward() { NothingPaid("double reward"); }
  virtual void VideoSuccessWatchAndEarn() { NothingPaid("watch-and-earn"); }
  virtual void VideoSuccessUpgradeUnlock() { NothingPaid("upgrade unlock"); }
  virtual void ResumeVideoSuccess() { NothingPaid("level resume"); }
  virtual void LevelClearVideoSuccess() { NothingPaid("level-clear reward"); }

  // The registered game, or the defaults; never null.
  static KitGame& Current();
  // Registers the game with the live engine (null goes back to the defaults); the game keeps
  // ownership and outlives the engine's use of it.
  static void Register(KitGame* game);

 private:
  static void NothingPaid(const char* what);
};
