/*
 * Brings the chosen level and truck to life as the scene wakes, and afterwards steps through the
 * level's end points. Load fills the lists, then Awake runs StartLevel, which activates one entry
 * of each list, places the truck, aims the camera and calls SetTimeVal for the first end point.
 * reachPoint carries the progress: each call of SetTimeVal that finds an end point moves it on by
 * one, so it must be called once per stop.
 */
#include "game/level/LevelManager.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/vehicle/FollowCamera.h"
#include "game/level/GameTimerHandler.h"
#include "game/level/InGameUIHandler.h"
#include "game/level/LevelDataHandler.h"
#include "game/state/StaticVariables.h"

void LevelManager::Load(engine::FieldReader& r) {
  for (engine::GameObject* o : r.Objects("obj_Levels")) obj_Levels.emplace_back(o);
  isDummyLevels = r.Bool("isDummyLevels", isDummyLevels);
  iDummyLevelNo = r.Int("iDummyLevelNo", iDummyLevelNo);
  for (engine::GameObject* o : r.Objects("obj_Trucks")) obj_Trucks.emplace_back(o);
  scr_Camera = r.Get<engine::FollowCamera>("scr_Camera");
  if (obj_Levels.empty()) r.Fail("obj_Levels", "no levels");
  if (obj_Trucks.empty()) r.Fail("obj_Trucks", "no trucks");
  // StartLevel dereferences the entry it picks without a null test, so empty ones are reported
  // here with their index.
  for (size_t i = 0; i < obj_Levels.size(); ++i)
    if (!obj_Levels[i]) r.Fail("obj_Levels[" + std::to_string(i) + "]", "missing");
  for (size_t i = 0; i < obj_Trucks.size(); ++i)
    if (!obj_Trucks[i]) r.Fail("obj_Trucks[" + std::to_string(i) + "]", "missing");
}

void LevelManager::OnEnable() { Instance = this; }

void LevelManager::OnDisable() {
  // Lets go only of its own registration; another manager that has since taken Instance keeps it.
  if (Instance == this) Instance = nullptr;
}

void LevelManager::Awake() {
  Instance = this;
  StartLevel();
}

// A stored selection outside the scene's range (an edited preferences file) plays number 1.
int LevelManager::Pick(int wanted, size_t count, const char* what) {
  // The test against 1 matters for 0, which would pass the size check and make the caller index at
  // -1.
  if (wanted >= 1 && static_cast<size_t>(wanted) <= count) return wanted;
  engine::Log::Error(std::string("selected ") + what + " " + std::to_string(wanted) + " does not exist; playing 1");
  return 1;
}

void LevelManager::StartLevel() {
  levelNo = Pick(StaticVariables::iSelectedLevel, obj_Levels.size(), "level");
  // Selections count from 1 and the list from 0, so level 3 is obj_Levels[2].
  engine::GameObject* level = obj_Levels[static_cast<size_t>(levelNo - 1)].get();
  level->SetActive(true);
  scr_LevelData = level->GetComponent<LevelDataHandler>();
  int truck = Pick(StaticVariables::iSelectedVehicle, obj_Trucks.size(), "truck");
  trans_TruckSelected = obj_Trucks[static_cast<size_t>(truck - 1)].get();
  trans_TruckSelected->SetActive(true);
  if (engine::Transform* st = scr_LevelData ? scr_LevelData->startPoint() : nullptr) {
    trans_TruckSelected->transform().SetPosition(st->position() + st->forward() * kStartAhead);
    trans_TruckSelected->transform().SetRotation(st->rotation());
  } else {
    engine::Log::Error("level " + std::to_string(levelNo) + " has no LevelDataHandler with a start point");
  }
  if (engine::FollowCamera* cam = scr_Camera.get()) cam->SetTarget(&trans_TruckSelected->transform());
  SetTimeVal();
  StaticVariables::mGameState = eGAMESTATE::GamePlay;
}

void LevelManager::SetTimeVal() {
  GameTimerHandler* timer = GameTimerHandler::Instance.get();
  LevelDataHandler* data = scr_LevelData.get();
  if (!timer || !data) return;
  // Zero-based index of the next end point; both its allowance and its object must exist, or
  // nothing changes and the timer is not started.
  size_t at = static_cast<size_t>(reachPoint);
  if (at >= data->i_TimeArrarForLevels.size() || at >= data->trans_endPoint.size()) {
    engine::Log::Error("level " + std::to_string(levelNo) + " has no end point " + std::to_string(reachPoint + 1));
    return;
  }
  timer->UpdateTime(data->i_TimeArrarForLevels[at]);
  if (InGameUIHandler* ui = InGameUIHandler::Instance.get()) ui->SetEndPoint(data->endPoint(at));
  // Moved on only after both uses above, so the first call serves index 0 and leaves 1 for the
  // next stop.
  reachPoint += 1;
  timer->SetTimerUpdateValues(true);
}
