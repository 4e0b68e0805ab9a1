#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
class VehicleController;
}  // namespace engine
class EndTriggerScript;

// What contacts mean for the truck: an end point parks it and moves on to the next one (or opens
// the level-clear popup after the last), water and hills fail the level, a reset point records
// where a resumed truck is put back. It also stops and restarts the truck for pauses and fails.
class TruckController : public engine::Component {
 public:
  // Why the last fail happened; None while driving.
  enum class FailReason { None, Time, Water, Hills, OffRoad };
  // The reason's name as the probe and the screens use it ("time", "water", "hills", "offroad").
  static const char* FailReasonName(FailReason r);

  void Load(engine::FieldReader& r) override;
  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter(const engine::ContactInfo& c) override;
  void OnCollisionEnter(const engine::ContactInfo& c) override;
  void Update() override;

  // The last truck that started; null when it died.
  static inline engine::Ref<TruckController> Instance;

  // Stops the truck and lets the in-game screens offer a resume or show the fail screen. A fail
  // that is still being handled is not reported again.
  void CallForLevelFail(bool isTimer);
  // Holds the truck where it is; the resume that follows gives it back the motion it had, so a
  // pause never costs the player their speed.
  void CallForPause();
  // Driving again: with the motion held by a pause, or from rest after a fail.
  void CallForResume();
  // Back to the recreation point after a resume video.
  void OnVideoResetPos();
  // Parks at the end point in objToDisable / scr_EndPoint.
  void OnReachTrigger();
  // Ground speed in km/h.
  float speed() const;
  bool stopped() const { return stopped_; }
  // The largest distance, in metres, between a drawn wheel or the trailer's hitch and its place on
  // the truck, now.
  float wheelGap() const;
  FailReason failReason() const { return failReason_; }

  engine::Ref<engine::VehicleController> _truckControllerScript;
  engine::Ref<engine::GameObject> obj_VehicleCamera;
  std::vector<engine::Ref<engine::Rigidbody>> _truckRigidBody;
  engine::Ref<engine::GameObject> obj_MapObj;
  engine::Ref<engine::GameObject> _trailor;
  engine::Ref<engine::GameObject> objToDisable;
  engine::Ref<engine::GameObject> t_CameraPoint;
  engine::Ref<EndTriggerScript> scr_EndPoint;
  engine::Ref<engine::GameObject> obj_PetrolPipe;

 private:
  void CheckForNextPoint();
  void SetDriverInput(bool on);
  void SetMapShown(bool shown);
  // Velocities zeroed around the switch, in the order the caller needs.
  void SetBodies(bool kinematic, bool zeroVelocity);
  void SetFollowCamera(bool on);
  void SetTrailerYaw(bool keepPitchAndRoll);
  static void KeepBayPainted(engine::GameObject& end);
  static FailReason HazardOf(const std::string& name);
  // A fail for this reason, reported once per stop.
  void FailFor(FailReason reason);
  // Whether every wheel of the truck and trailer is on the playable ground.
  bool OnPlayArea() const;

  // The bodies' velocities when a pause took them; empty when nothing is held.
  struct HeldMotion {
    engine::Ref<engine::Rigidbody> body;
    glm::vec3 linear{0.0f}, angular{0.0f};
  };
  void HoldMotion();
  void GiveBackMotion();

  bool stopped_ = false;
  FailReason failReason_ = FailReason::None;
  std::vector<HeldMotion> held_;
  mutable std::vector<glm::vec3> wheelPoints_;  // OnPlayArea's scratch, kept to spare an allocation a frame
};
