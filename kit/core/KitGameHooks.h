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
  // Sets the game's screen state by its integer value (None 0, GamePlay 7).
  static inline std::function<void(int)> setGameState;
  // The current language's translation of an English phrase, and the language index.
  static inline std::function<std::string(const std::string&)> translate;
  static inline std::function<int()> languageIndex;

  static constexpr int kStateNone = 0;
  static constexpr int kStateGamePlay = 7;
  static void Clear();
};
