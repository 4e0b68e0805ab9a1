#pragma once
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/core/StateField.h"
#include "game/state/eGAMESTATE.h"

// The values of the run-time globals, with their start values: state of the live engine, so scene
// changes keep them and a new engine starts from these.
struct RuntimeGlobals : engine::EngineState {
  std::string sSceneToBeLoaded = "MenuScene";
  eGAMESTATE mGameState = eGAMESTATE::GamePlay;
  int iSelectedLevel = 1;
  int iTotalLevels = 15;
  bool b_isShowLevelSelection = false;
  bool b_isShowCharacterSelection = false;
  bool T2ndVehicleClaimed = false;
  int iCoin_ShopVideo = 1000;
};

// One run-time global, read and written like a plain field (`StaticVariables::iSelectedLevel = 3;`):
// the live engine's value, or the start value where no engine exists or none was written.
template <class T>
using RuntimeGlobal = engine::StateField<RuntimeGlobals, T>;
