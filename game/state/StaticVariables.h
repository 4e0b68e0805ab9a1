#pragma once
#include <string>

#include "game/state/PersistentValue.h"
#include "game/state/eGAMESTATE.h"

// The game's one global holder of state: persistent progress read and written through the
// preferences store on every access, and process-wide run-time globals that scene changes keep.
class StaticVariables {
 private:
  // Key names; all share the "PRAX_" prefix.
  static inline const std::string strUnlockedLevels = "PRAX_UnlockedLevels";
  static inline const std::string strSelectedVehicle = "PRAX_SelectedVehicles";
  static inline const std::string strCoinCount = "PRAX_CoinCount";
  static inline const std::string strVehiclesUnlocked = "PRAX_VehiclesUnlocked";
  static inline const std::string str_SoundStatus = "PRAX_Sound";
  static inline const std::string kDefaultUnlocks = "10000000";

 public:
  StaticVariables() = delete;

  // Highest level number the player may start (levels 1..this are unlocked).
  static inline PersistentInt iUnlockedLevels{strUnlockedLevels, 1};
  // 1-based number of the truck the player drives.
  static inline PersistentInt iSelectedVehicle{strSelectedVehicle, 1};
  // The coin balance.
  static inline PersistentInt iTotalCoins{strCoinCount, 100};
  // The unlock string as it is read: at least one character per truck, each '1' or '0'. A shorter
  // stored string reads as the default for the trucks it lacks, so every truck can be unlocked
  // (and a purchase never takes coins for a truck it cannot mark).
  static std::string NormalisedUnlocks(std::string stored);
  // One character per truck, '1' = unlocked ("10000000": only truck 1).
  static inline PersistentString strUnlockedVehicles{strVehiclesUnlocked, kDefaultUnlocks, &NormalisedUnlocks};
  // 1 = sound on, 0 = off; also the master volume.
  static inline PersistentInt iSoundStatus{str_SoundStatus, 1};

  // Scene the loading screen loads next.
  static inline std::string sSceneToBeLoaded = "MenuScene";
  // The active screen or play state.
  static inline eGAMESTATE mGameState = eGAMESTATE::GamePlay;
  // 1-based level chosen in the menu and played by the game scene.
  static inline int iSelectedLevel = 1;
  // Number of levels; upper bound of iUnlockedLevels.
  static inline int iTotalLevels = 15;
  // Hand-over flags from the game scene to the menu.
  static inline bool b_isShowLevelSelection = false;
  static inline bool b_isShowCharacterSelection = false;
  // Truck 2 was claimed on the level-complete screen; the truck page selects it once.
  static inline bool T2ndVehicleClaimed = false;
  // Coins for the coin shop's rewarded video.
  static inline int iCoin_ShopVideo = 1000;

  // True when truck `truck` (1-based) is marked '1' in strUnlockedVehicles.
  static bool IsVehicleUnlocked(int truck);
  // Marks truck `truck` unlocked, keeping the string's length; out-of-range numbers change nothing.
  static void UnlockVehicle(int truck);
  // Raises iUnlockedLevels by one when `completedLevel` is the highest unlocked one, never past
  // iTotalLevels. Returns whether it rose.
  static bool UnlockNextLevel(int completedLevel);
  // The master volume that iSoundStatus stands for.
  static float MasterVolume() { return iSoundStatus == 0 ? 0.0f : 1.0f; }
  // Restores the run-time globals to their start values (tests).
  static void ResetRuntimeGlobals();
};
