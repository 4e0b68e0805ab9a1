/*
 * Turns the truck's contacts and wheel positions into parking, failing, pausing and resuming.
 * Trigger, collision and per-frame checks act only while the shared game state is GamePlay.
 * Hazards go through FailFor to CallForLevelFail, which sets stopped_ so that one stop is reported
 * once, until a resume clears it. Parking sets the state to None instead, and a delayed
 * CheckForNextPoint either opens the level-clear popup or starts driving again. Parking, failing,
 * pausing and resuming all switch the bodies, the driver input and the map, through references
 * that Start collects.
 */
#include "game/level/TruckController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/FollowCamera.h"
#include "engine/vehicle/TrailerJoint.h"
#include "engine/vehicle/VehicleController.h"
#include "game/level/EndTriggerScript.h"
#include "game/level/InGameUIHandler.h"
#include "game/level/LevelDataHandler.h"
#include "game/level/LevelManager.h"
#include "game/state/StaticVariables.h"

using engine::Log;

namespace {
// Seconds between parking and CheckForNextPoint.
constexpr float kNextPointDelay = 1.0f;
// A wheel this close to the world's rim (or this far below the ground) is off the playable area;
// the rim's wall stands farther out, so the fail comes before the crash.
constexpr float kPlayAreaMargin = 3.0f;
// A world height in y, not a depth measured from the terrain below the wheel.
constexpr float kFallDepth = -2.0f;
}

const char* TruckController::FailReasonName(FailReason r) {
  switch (r) {
    case FailReason::Time: return "time";
    case FailReason::Water: return "water";
    case FailReason::Hills: return "hills";
    case FailReason::OffRoad: return "offroad";
    case FailReason::None: break;
  }
  return "";
}

void TruckController::Load(engine::FieldReader& r) {
  t_CameraPoint = r.Object("t_CameraPoint");
  obj_PetrolPipe = r.Object("obj_PetrolPipe");
  _trailor = r.Object("_trailor");
}

// Clears Instance only while it still points here, so a truck destroyed after a newer one has
// started does not wipe the newer one's entry.
void TruckController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void TruckController::Start() {
  Instance = this;
  _truckControllerScript = gameObject()->GetComponent<engine::VehicleController>();
  // Emptied first, so running Start again would not list a body twice.
  _truckRigidBody.clear();
  for (engine::Rigidbody* b : gameObject()->GetComponentsInChildren<engine::Rigidbody>(true)) _truckRigidBody.emplace_back(b);
  obj_VehicleCamera = engine::Engine::Get().Find("VehicleCamera");
  obj_MapObj = engine::Engine::Get().Find("MapCanvas");
}

// Compares whole names, so "Hills2" is no hazard, unlike the reset points in OnTriggerEnter, which
// match on part of the name.
TruckController::FailReason TruckController::HazardOf(const std::string& name) {
  if (name == "WaterProDaytime") return FailReason::Water;
  if (name == "Hills") return FailReason::Hills;
  return FailReason::None;
}

void TruckController::FailFor(FailReason reason) {
  // The first reason wins: hills touched after water has stopped the truck leave failReason_ at
  // Water.
  if (stopped_) return;
  failReason_ = reason;
  CallForLevelFail(reason == FailReason::Time);
}

bool TruckController::OnPlayArea() const {
  LevelManager* manager = LevelManager::Instance.get();
  LevelDataHandler* data = manager ? manager->scr_LevelData.get() : nullptr;
  // Without level data there is no area to leave, so the truck counts as inside and is not failed.
  if (!data) return true;
  wheelPoints_.clear();
  for (engine::VehicleController* v : gameObject()->GetComponentsInChildren<engine::VehicleController>(true)) {
    // One matrix per vehicle: what TransformPoint would build again for every wheel.
    const glm::mat4 toWorld = v->transform().localToWorldMatrix();
    for (const engine::WheelSpec& w : v->wheels()) {
      glm::vec3 at(toWorld * glm::vec4(w.position, 1.0f));
      // One sunken wheel settles it: y = -2.5 fails at once, while y = -1.5 is still passed on to
      // the area test.
      if (at.y < kFallDepth) return false;
      wheelPoints_.push_back(at);
    }
  }
  return data->InPlayArea(wheelPoints_, kPlayAreaMargin);
}

// Leaving the playable area fails like driving into water: the truck is lost there.
void TruckController::Update() {
  // The state and stopped_ are tested first, so the wheels are walked only while the truck is
  // being driven.
  if (StaticVariables::mGameState == eGAMESTATE::GamePlay && !stopped_ && !OnPlayArea()) FailFor(FailReason::OffRoad);
}

void TruckController::OnTriggerEnter(const engine::ContactInfo& c) {
  // Parking sets the state to None, so further triggers touched while the truck stands in its bay
  // do nothing.
  if (StaticVariables::mGameState != eGAMESTATE::GamePlay) return;
  engine::GameObject* other = c.other;
  Log::Info("Trigger ::" + other->name);
  if (other->CompareTag("EndPoint")) {
    // Set before OnReachTrigger runs, because that method takes its end point from these members
    // and not from an argument.
    objToDisable = other;
    if (auto* end = other->GetComponent<EndTriggerScript>()) scr_EndPoint = end;
    OnReachTrigger();
    return;
  }
  if (FailReason hazard = HazardOf(other->name); hazard != FailReason::None) {
    FailFor(hazard);
    return;
  }
  // Part of the name is enough: "ResetPoint3" counts too. Its first child, not the trigger itself,
  // becomes the place a resumed truck is put.
  if (other->name.find("ResetPoint") != std::string::npos) {
    engine::Transform* first = other->transform().GetChild(0);
    InGameUIHandler* ui = InGameUIHandler::Instance.get();
    if (!first) Log::Error("reset point '" + other->name + "' has no recreation point child");
    else if (ui) ui->trans_RecreationPoint = first->gameObject();
  }
}

void TruckController::OnCollisionEnter(const engine::ContactInfo& c) {
  FailReason hazard = HazardOf(c.other->name);
  if (StaticVariables::mGameState == eGAMESTATE::GamePlay && hazard != FailReason::None) FailFor(hazard);
}

void TruckController::SetDriverInput(bool on) {
  if (auto* v = _truckControllerScript.get()) v->SetControlEnabled(on);
}

void TruckController::SetMapShown(bool shown) {
  if (engine::GameObject* m = obj_MapObj.get()) m->SetActive(shown);
}

// On a real switch the velocities are written while the body is dynamic: before it turns
// kinematic, or after it stops being so. Bodies that have died are skipped.
void TruckController::SetBodies(bool kinematic, bool zeroVelocity) {
  for (auto& ref : _truckRigidBody) {
    engine::Rigidbody* b = ref.get();
    if (!b) continue;
    if (zeroVelocity && kinematic) {
      b->SetVelocity(glm::vec3(0.0f));
      b->SetAngularVelocity(glm::vec3(0.0f));
    }
    b->SetKinematic(kinematic);
    if (zeroVelocity && !kinematic) {
      b->SetVelocity(glm::vec3(0.0f));
      b->SetAngularVelocity(glm::vec3(0.0f));
    }
  }
}

void TruckController::SetFollowCamera(bool on) {
  engine::GameObject* cam = obj_VehicleCamera.get();
  if (auto* follow = cam ? cam->GetComponent<engine::FollowCamera>() : nullptr) follow->SetEnabled(on);
}

// Straightens the trailer relative to its parent. Local angles (2, 15, 1) become (2, 0, 1) when
// pitch and roll are kept, and (0, 0, 0) otherwise.
void TruckController::SetTrailerYaw(bool keepPitchAndRoll) {
  engine::GameObject* trailer = _trailor.get();
  if (!trailer) return;
  glm::vec3 e = trailer->transform().localEulerAngles();
  trailer->transform().SetLocalEulerAngles(keepPitchAndRoll ? glm::vec3(e.x, 0.0f, e.z) : glm::vec3(0.0f));
}

// The painted bay belongs to the trigger that goes off at parking, yet the player should see the
// truck standing in its bay: the paint is handed to the trigger's parent, where it stays put.
void TruckController::KeepBayPainted(engine::GameObject& end) {
  engine::Transform* bay = end.transform().Find("Bay");
  // Has to happen before the end point is deactivated, or the bay would vanish with it. An end
  // point without a parent keeps its bay.
  if (bay && end.transform().parent()) bay->SetParent(end.transform().parent(), true);
}

void TruckController::OnReachTrigger() {
  // Motion held by an earlier pause must not come back after the truck has been moved into its
  // bay.
  held_.clear();
  // Frozen before the snap below, so that the simulation does not drive the bodies while they are
  // being placed.
  SetBodies(true, false);
  SetDriverInput(false);
  Log::Info("PARKED::");
  if (engine::GameObject* end = objToDisable.get()) {
    KeepBayPainted(*end);
    end->SetActive(false);
  }
  if (obj_VehicleCamera.get()) {
    EndTriggerScript* end = scr_EndPoint.get();
    if (engine::Transform* pose = end ? end->resetter() : nullptr) {
      transform().SetPosition(pose->position());
      transform().SetRotation(pose->rotation());
    } else {
      Log::Error("end point without a resetter: the truck is not snapped");
    }
    // Switched off before the camera is placed, otherwise following would pull it away from the
    // parked view.
    SetFollowCamera(false);
    if (engine::GameObject* point = t_CameraPoint.get()) {
      obj_VehicleCamera->transform().SetPosition(point->transform().position());
      obj_VehicleCamera->transform().SetRotation(point->transform().rotation());
    }
    SetTrailerYaw(true);
  }
  SetMapShown(false);
  Log::Info("Call Level Complete");
  if (engine::GameObject* pipe = obj_PetrolPipe.get()) pipe->SetActive(true);
  // Keeps Update and the contact handlers from failing or parking the truck again during the
  // delay.
  StaticVariables::mGameState = eGAMESTATE::None;
  LevelManager* manager = LevelManager::Instance.get();
  // Counted down before the delayed check reads it: 2 becomes 1 and driving goes on, 1 becomes 0
  // and the popup opens.
  if (LevelDataHandler* data = manager ? manager->scr_LevelData.get() : nullptr) data->i_TotalEndPoints -= 1;
  Invoke([this] { CheckForNextPoint(); }, kNextPointDelay);
}

void TruckController::CheckForNextPoint() {
  LevelManager* manager = LevelManager::Instance.get();
  LevelDataHandler* data = manager ? manager->scr_LevelData.get() : nullptr;
  // Missing level data is treated like a finished level. Past this test data is set, and so is
  // manager, which the SetTimeVal call at the end relies on.
  if (!data || data->i_TotalEndPoints <= 0) {
    InGameUIHandler* ui = InGameUIHandler::Instance.get();
    if (engine::GameObject* popup = ui ? ui->Obj_LevelClearPopup.get() : nullptr) popup->SetActive(true);
    return;
  }
  if (engine::GameObject* pipe = obj_PetrolPipe.get()) pipe->SetActive(false);
  StaticVariables::mGameState = eGAMESTATE::GamePlay;
  SetFollowCamera(true);
  SetBodies(false, false);
  SetDriverInput(true);
  SetMapShown(true);
  manager->SetTimeVal();
}

void TruckController::CallForLevelFail(bool isTimer) {
  // The state stays GamePlay until the screens change it, so a second contact or the countdown
  // could fail the same stop again.
  if (stopped_) return;
  stopped_ = true;
  // The countdown can call this method directly, so its reason is set here; FailFor has already
  // stored the others.
  if (isTimer) failReason_ = FailReason::Time;
  held_.clear();  // a fail ends at rest, whatever a pause held
  SetDriverInput(false);
  if (InGameUIHandler* ui = InGameUIHandler::Instance.get()) ui->CheckForResumePoint(isTimer);
  SetMapShown(false);
  SetBodies(true, true);
}

void TruckController::CallForPause() {
  // Comes before SetBodies, which zeroes the velocities and makes the bodies kinematic, leaving
  // nothing to hold.
  HoldMotion();
  SetDriverInput(false);
  SetMapShown(false);
  SetBodies(true, true);
}

void TruckController::CallForResume() {
  stopped_ = false;
  failReason_ = FailReason::None;
  SetDriverInput(true);
  SetMapShown(true);
  SetBodies(false, true);
  // Comes last, because SetBodies has just zeroed the velocities. After a fail held_ is empty, so
  // the truck starts from rest.
  GiveBackMotion();
}

// A second pause while held (the pause page over a held truck) keeps the first motion.
void TruckController::HoldMotion() {
  if (!held_.empty()) return;
  // Kinematic bodies are passed over, so a pause on an already frozen truck records no motion for
  // them.
  for (auto& ref : _truckRigidBody)
    if (engine::Rigidbody* b = ref.get(); b && !b->isKinematic()) held_.push_back({ref, b->velocity(), b->angularVelocity()});
}

void TruckController::GiveBackMotion() {
  for (HeldMotion& m : held_)
    if (engine::Rigidbody* b = m.body.get()) {
      b->SetVelocity(m.linear);
      b->SetAngularVelocity(m.angular);
    }
  // HoldMotion does nothing while entries remain, so the next pause can record fresh motion only
  // after this.
  held_.clear();
}

void TruckController::OnVideoResetPos() {
  stopped_ = false;
  failReason_ = FailReason::None;
  // The truck restarts at another place, so it starts from rest and not with its old speed.
  held_.clear();
  InGameUIHandler* ui = InGameUIHandler::Instance.get();
  engine::GameObject* point = ui ? ui->trans_RecreationPoint.get() : nullptr;
  if (point) {
    transform().SetPosition(point->transform().position());
    transform().SetEulerAngles(point->transform().eulerAngles());
  } else {
    Log::Error("resume without a recreation point: the truck stays where it stopped");
  }
  SetDriverInput(true);
  SetMapShown(true);
  SetBodies(false, true);
  // All three angles are zeroed, lining the trailer up with the tractor's new pose.
  SetTrailerYaw(false);
}

// Reversing counts as positive speed: -12 km/h reads as 12. Before Start has found the vehicle the
// result is 0.
float TruckController::speed() const {
  engine::VehicleController* v = _truckControllerScript.get();
  return v ? std::abs(v->speedKmh()) : 0.0f;
}

// Takes the worst case over all vehicles and joints: wheel gaps of 0.02 and 0.05 with a hitch gap
// of 0.01 give 0.05. With none found it is 0.
float TruckController::wheelGap() const {
  float gap = 0.0f;
  for (engine::VehicleController* v : gameObject()->GetComponentsInChildren<engine::VehicleController>(true))
    gap = std::max(gap, v->WheelVisualGap());
  for (engine::TrailerJoint* j : gameObject()->GetComponentsInChildren<engine::TrailerJoint>(true))
    gap = std::max(gap, j->HitchGap());
  return gap;
}
