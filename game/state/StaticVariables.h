#pragma once
#include <string>

#include "game/state/PersistentValue.h"
#include "game/state/RuntimeGlobal.h"
#include "game/state/eGAMESTATE.h"

// The game's one global holder of state: persistent progress read and written through the
// preferences store on every access, and run-time globals that scene changes keep (the live
// engine's).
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

  // The run-time globals (their start values are in RuntimeGlobals).
  // Scene the loading screen loads next.
  static inline RuntimeGlobal<std::string> sSceneToBeLoaded{&RuntimeGlobals::sSceneToBeLoaded};
  // The active screen or play state.
  static inline RuntimeGlobal<eGAMESTATE> mGameState{&RuntimeGlobals::mGameState};
  // 1-based level chosen in the menu and played by the game scene.
  static inline RuntimeGlobal<int> iSelectedLevel{&RuntimeGlobals::iSelectedLevel};
  // Number of levels; upper bound of iUnlockedLevels.
  static inline RuntimeGlobal<int> iTotalLevels{&RuntimeGlobals::iTotalLevels};
  // Hand-over flags from the game scene to the menu.
  static inline RuntimeGlobal<bool> b_isShowLevelSelection{&RuntimeGlobals::b_isShowLevelSelection};
  static inline RuntimeGlobal<bool> b_isShowCharacterSelection{&RuntimeGlobals::b_isShowCharacterSelection};
  // Truck 2 was claimed on the level-complete screen; the truck page selects it once.
  static inline RuntimeGlobal<bool> T2ndVehicleClaimed{&RuntimeGlobals::T2ndVehicleClaimed};
  // Coins for the coin shop's rewarded video.
  static inline RuntimeGlobal<int> iCoin_ShopVideo{&RuntimeGlobals::iCoin_ShopVideo};

  // True when truck `truck` (1-based) is marked '1' in strUnlockedVehicles.
  static bool IsVehicleUnlocked(int truck);
  // Marks truck `truck` unlocked, keeping the string's length; out-of-range numbers change nothing.
  static void UnlockVehicle(int truck);
  // Raises iUnlockedLevels by one when `completedLevel` is the highest unlocked one, never past
  // iTotalLevels. Returns whether it rose.
  static bool UnlockNextLevel(int completedLevel);
  // The master volume that iSoundStatus stands for.
  static float MasterVolume() { return iSoundStatus == 0 ? 0.0f : 1.0f; }
  // Gives the live engine's run-time globals their start values again.
  static void ResetRuntimeGlobals();
};
