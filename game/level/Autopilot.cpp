/*
 * Plays a level without a player by acting as the truck's input source. FixedUpdate attaches to
 * the selected truck and starts a new leg when the level's reach point changes; ReadDriverInput
 * then turns the truck's position and speed into controls through AutopilotDriver. Update watches
 * the level for an outcome, and Finish stores it, lets go of the truck and leads to the report. A
 * non-empty result_ marks the run as over and stops any further driving.
 */
#include "game/level/Autopilot.h"

#include <iostream>
#include <numeric>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/vehicle/VehicleController.h"
#include "game/level/AutopilotRoute.h"
#include "game/level/GameTimerHandler.h"
#include "game/level/InGameUIHandler.h"
#include "game/level/LevelDataHandler.h"
#include "game/level/LevelManager.h"
#include "game/level/Replay.h"
#include "game/level/TruckController.h"
#include "game/state/StaticVariables.h"

// Kept in the engine's state, so the switches belong to the live engine and not to one component.
Autopilot::Switches& Autopilot::switches() { return engine::Engine::Get().State<Switches>(); }

namespace {

// Time after the last allowance ran out when a run that went nowhere counts as failed.
constexpr double kGiveUpAfter = 60.0;

LevelDataHandler* LevelData() {
  LevelManager* m = LevelManager::Instance.get();
  return m ? m->scr_LevelData.get() : nullptr;
}

}  // namespace

void Autopilot::Start() {
  simStart_ = engine::Time::time();
  wallStart_ = std::chrono::steady_clock::now();
}

void Autopilot::OnDisable() { Detach(); }

void Autopilot::Attach() {
  // Called on each physics step until a truck with a controller exists; after that it does
  // nothing.
  if (vehicle_) return;
  LevelManager* m = LevelManager::Instance.get();
  engine::GameObject* truck = m ? m->trans_TruckSelected.get() : nullptr;
  auto* v = truck ? truck->GetComponent<engine::VehicleController>() : nullptr;
  if (!v) return;
  vehicle_ = v;
  v->SetInputSource(this);
  AutopilotDriver::Params p;
  // Axle positions from the wheels: the front pair steers.
  float front = 0.0f, rear = 0.0f;
  int nf = 0, nr = 0;
  for (const engine::WheelSpec& w : v->wheels()) {
    if (w.steer) front += w.position.z, ++nf;
    else rear += w.position.z, ++nr;
  }
  // Both axles are needed for a wheelbase; otherwise the driver's defaults stay. Front wheels at
  // 2.2 and rear at -1.8 give rearAxle -1.8 and wheelbase 4.0.
  if (nf && nr) {
    p.rearAxle = rear / static_cast<float>(nr);
    p.wheelbase = front / static_cast<float>(nf) - p.rearAxle;
  }
  // Dividing by 3.6 turns km/h into m/s, and the 5 percent margin keeps the plan below the truck's
  // limit: 72 km/h gives 19 m/s.
  p.topSpeed = v->topSpeed / 3.6f * 0.95f;
  driver_.SetParams(p);
}

void Autopilot::Detach() {
  // Clears the input source only if it is still this one, so a source set by someone else stays in
  // place.
  if (engine::VehicleController* v = vehicle_.get(); v && v->inputSource() == this) v->SetInputSource(nullptr);
  vehicle_ = nullptr;
}

void Autopilot::BeginLeg(int leg) {
  leg_ = leg;
  LevelManager* m = LevelManager::Instance.get();
  engine::GameObject* level = m && m->scr_LevelData ? m->scr_LevelData->gameObject() : nullptr;
  auto* route = level ? level->GetComponent<AutopilotRoute>() : nullptr;
  std::vector<glm::vec2> path;
  // The path starts at the truck, so the first segment leads from where it stands to the route.
  // vehicle_ must be set, which FixedUpdate checks before calling.
  glm::vec3 at = vehicle_->transform().position();
  path.push_back({at.x, at.z});
  if (route)
    for (glm::vec2 p : route->Leg(static_cast<size_t>(leg))) path.push_back(p);
  driver_.SetPath(std::move(path));
  LevelDataHandler* data = LevelData();
  // A leg without an allowance in the level data is driven but not listed in the report.
  if (data && static_cast<size_t>(leg) < data->i_TimeArrarForLevels.size())
    legs_.push_back({data->i_TimeArrarForLevels[static_cast<size_t>(leg)], 0.0f});
}

void Autopilot::FixedUpdate() {
  // A replay playing back drives the truck itself.
  if (!enabled() || !result_.empty() || Replay::playing()) {
    Detach();
    return;
  }
  Attach();
  LevelManager* m = LevelManager::Instance.get();
  // reachPoint counts from 1 and legs from 0. As leg_ starts at -1, reach point 1 begins leg 0,
  // and each leg begins once, not on every step.
  if (vehicle_ && m && m->reachPoint - 1 != leg_ && m->reachPoint >= 1) BeginLeg(m->reachPoint - 1);
}

engine::DriverInput Autopilot::ReadDriverInput() {
  engine::VehicleController* v = vehicle_.get();
  // Outside game play the truck gets neutral input, and the driver's stuck timer does not run.
  if (!v || StaticVariables::mGameState != eGAMESTATE::GamePlay) return {};
  AutopilotDriver::State s;
  glm::vec3 p = v->transform().position();
  glm::vec3 f = v->transform().forward();
  s.position = {p.x, p.z};
  glm::vec2 h(f.x, f.z);
  // A truck pointing almost straight up or down has no usable ground heading, and normalizing a
  // zero vector would give NaN.
  s.heading = glm::length(h) > 1e-4f ? glm::normalize(h) : glm::vec2(0, 1);
  s.speed = v->speedKmh() / 3.6f;
  return driver_.Drive(s, v->SteerLimitDegrees(v->speedKmh()), engine::Time::fixedDeltaTime());
}

void Autopilot::Update() {
  // After the end, each frame only retries the report, which may have to wait for the replay.
  if (!result_.empty()) return ReportWhenSaved();
  if (!enabled() || !vehicle_) return;
  Watch();
}

// Follows the level's own state: parking, the clear popup, a fail.
void Autopilot::Watch() {
  LevelDataHandler* data = LevelData();
  GameTimerHandler* timer = GameTimerHandler::Instance.get();
  if (!data) return;
  // A falling count of end points means the truck has parked, so the clock is read into the newest
  // leg. lastTotal_ is -1 before the first look, which has nothing to compare with.
  if (lastTotal_ >= 0 && data->i_TotalEndPoints < lastTotal_ && !legs_.empty() && timer)
    legs_.back().left = timer->mf_LevelCompleteTimer;
  lastTotal_ = data->i_TotalEndPoints;
  InGameUIHandler* ui = InGameUIHandler::Instance.get();
  engine::GameObject* popup = ui ? ui->Obj_LevelClearPopup.get() : nullptr;
  // Having no end points left is not enough; the run is complete once the clear popup is showing.
  if (data->i_TotalEndPoints <= 0 && popup && popup->activeSelf()) return Finish("complete");
  TruckController* truck = TruckController::Instance.get();
  if ((truck && truck->stopped()) || StaticVariables::mGameState == eGAMESTATE::LevelFail ||
      StaticVariables::mGameState == eGAMESTATE::RetriveLevel)
    return Finish("failed");
  // Allowances of 90 and 60 s give a budget of 210 s, measured in game time since Start, so a slow
  // machine does not fail the run.
  double budget = std::accumulate(data->i_TimeArrarForLevels.begin(), data->i_TimeArrarForLevels.end(), 0.0) + kGiveUpAfter;
  if (engine::Time::time() - simStart_ > budget) Finish("failed");
}

void Autopilot::Finish(const std::string& result) {
  // Set before Detach so that the next FixedUpdate does not attach again.
  result_ = result;
  simEnd_ = engine::Time::time();
  wallSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
  Detach();
  engine::Log::Info("Autopilot: level " + result);
  ReportWhenSaved();
}

void Autopilot::ReportWhenSaved() {
  // While the replay is still recording its file has no name to report, so Update calls again
  // later. reported_ keeps the line from being printed twice if frames still run after the quit
  // request.
  if (!switches().report || reported_ || Replay::state() == "recording") return;
  reported_ = true;
  std::cout << ReportJson() << std::endl;
  engine::Engine::Get().RequestQuit();
}

std::string Autopilot::ReportJson() const {
  nlohmann::ordered_json j;
  LevelManager* m = LevelManager::Instance.get();
  j["level"] = m ? m->levelNo : StaticVariables::iSelectedLevel;
  j["truck"] = StaticVariables::iSelectedVehicle.get();
  j["result"] = result_;
  j["legs"] = nlohmann::ordered_json::array();
  // Rounded to hundredths, so 12.3456 s is printed as 12.35.
  for (const Leg& l : legs_) j["legs"].push_back({{"allowance", l.allowance}, {"left", std::round(l.left * 100.0) / 100.0}});
  j["sim_seconds"] = std::round((simEnd_ - simStart_) * 100.0) / 100.0;
  j["wall_seconds"] = std::round(wallSeconds_ * 1000.0) / 1000.0;
  j["replay"] = Replay::lastSaved().string();
  return j.dump();
}
