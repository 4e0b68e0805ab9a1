#pragma once
#include <functional>
#include <string>

// What the kit needs from the game without depending on it (the kit sits below the game): the
// app or the game's own registration fills these in. An empty hook means "no such game part":
// the kit then skips that step.
class KitGameHooks {
 public:
  KitGameHooks() = delete;
  // The level scene's pause panel is on screen (InGameUIHandler's obj_Pause).
  static inline std::function<bool()> isPausePanelActive;
  // Pause and resume the truck (TruckController's CallForPause / CallForResume).
  static inline std::function<void()> pauseTruck;
  static inline std::function<void()> resumeTruck;
  // Sets and reads the game's screen state by its integer value (None 0, GamePlay 7).
  static inline std::function<void(int)> setGameState;
  static inline std::function<int()> gameState;
  // The game's own answer to the back key on the screen now showing (a page back, the pause
  // page); true when it took the press, and the kit then shows no exit prompt.
  static inline std::function<bool()> backKey;
  // The current language's translation of an English phrase, and the language index.
  static inline std::function<std::string(const std::string&)> translate;
  static inline std::function<int()> languageIndex;
  // The reward branch targets of finished videos that no caller's callback pays: the facade's
  // double reward, watch-and-earn and upgrade unlock, the level's resume, the level-clear reward.
  static inline std::function<void()> videoSuccessDoubleReward;
  static inline std::function<void()> videoSuccessWatchAndEarn;
  static inline std::function<void()> videoSuccessUpgradeUnlock;
  static inline std::function<void()> resumeVideoSuccess;
  static inline std::function<void()> levelClearVideoSuccess;

  static constexpr int kStateNone = 0;
  static constexpr int kStateGamePlay = 7;
  static void Clear();
};
