#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class FollowCamera;
}
class LevelDataHandler;

// Starts the chosen level with the chosen truck when the game scene comes up, and hands out the
// end points one by one with their allowances.
class LevelManager : public engine::Component {
 public:
  void Load(engine::FieldReader& r) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // The level manager while it is enabled.
  static inline engine::Ref<LevelManager> Instance;
  // Loads the countdown with the next end point's allowance and names it to the screens.
  void SetTimeVal();

  std::vector<engine::Ref<engine::GameObject>> obj_Levels;
  bool isDummyLevels = false;
  int iDummyLevelNo = 1;
  int levelNo = 0;
  engine::Ref<LevelDataHandler> scr_LevelData;
  std::vector<engine::Ref<engine::GameObject>> obj_Trucks;
  engine::Ref<engine::FollowCamera> scr_Camera;
  engine::Ref<engine::GameObject> trans_TruckSelected;
  int reachPoint = 0;

  // Distance ahead of the start point where the truck is put.
  static constexpr float kStartAhead = 3.0f;

 private:
  void StartLevel();
  static int Pick(int wanted, size_t count, const char* what);

};
