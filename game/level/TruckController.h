#pragma once
#include <vector>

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
  void Load(engine::FieldReader& r) override;
  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter(const engine::ContactInfo& c) override;
  void OnCollisionEnter(const engine::ContactInfo& c) override;

  // The last truck that started; null when it died.
  static TruckController* Instance();

  // Stops the truck and lets the in-game screens offer a resume or show the fail screen. A fail
  // that is still being handled is not reported again.
  void CallForLevelFail(bool isTimer);
  void CallForPause();
  void CallForResume();
  // Back to the recreation point after a resume video.
  void OnVideoResetPos();
  // Parks at the end point in objToDisable / scr_EndPoint.
  void OnReachTrigger();
  // Ground speed in km/h.
  float speed() const;
  bool stopped() const { return stopped_; }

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
  static bool IsHazard(const std::string& name);

  bool stopped_ = false;
  static inline engine::Ref<TruckController> instance_;
};
