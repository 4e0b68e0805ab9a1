#pragma once
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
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
class RuntimeGlobal {
 public:
  constexpr explicit RuntimeGlobal(T RuntimeGlobals::*member) : member_(member) {}
  RuntimeGlobal(const RuntimeGlobal&) = delete;

  const T& get() const {
    static const RuntimeGlobals kStart;
    const RuntimeGlobals* live = engine::Engine::FindCurrent<RuntimeGlobals>();
    return (live ? *live : kStart).*member_;
  }
  operator const T&() const { return get(); }
  RuntimeGlobal& operator=(T value) {
    engine::Engine::Get().State<RuntimeGlobals>().*member_ = std::move(value);
    return *this;
  }
  RuntimeGlobal& operator=(const RuntimeGlobal& other) { return *this = other.get(); }
  RuntimeGlobal& operator+=(const T& delta) { return *this = get() + delta; }
  RuntimeGlobal& operator++() { return *this += 1; }
  T operator++(int) {
    T before = get();
    ++*this;
    return before;
  }
  friend bool operator==(const RuntimeGlobal& a, const T& b) { return a.get() == b; }

 private:
  T RuntimeGlobals::*member_;
};
