#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/DriverInput.h"

class btRaycastVehicle;

namespace engine {

class GameObject;
class Rigidbody;
class VehicleRaycaster;

// One wheel of a raycast vehicle, in its object's space.
struct WheelSpec {
  glm::vec3 position{0.0f};  // suspension mount point
  float radius = 0.5f;
  bool steer = false;
  bool drive = false;
  bool handbrake = false;
};

// A raycast vehicle on the Rigidbody of its object: engine force, brakes that turn into reverse at a
// standstill, steering with a speed-dependent limit and a ramp that suits keys, a handbrake. Every
// physics tick it reads its driver input source, unless the driver-input switch is off. Unpowered
// controllers (trailers) only roll.
class VehicleController : public Component {
 public:
  VehicleController();
  ~VehicleController() override;
  void Load(FieldReader& r) override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  // Poses the wheel meshes from the simulation.
  void UpdatePicture() override;

  // The driver-input switch: off means no throttle or steering, brakes held.
  bool controlEnabled() const { return controlEnabled_; }
  void SetControlEnabled(bool on) { controlEnabled_ = on; }
  // Who drives; null (or a source that died) means the player (keyboard, gamepad and on-screen
  // buttons).
  void SetInputSource(DriverInputSource* source) { source_ = source; }
  DriverInputSource* inputSource() const { return source_.get(); }
  // Told of each input read from the source (only ticks that read one: not while parked or
  // with the switch off); null for none.
  void SetInputListener(DriverInputListener* listener) { listener_ = listener; }
  DriverInputListener* inputListener() const { return listener_; }
  const DriverInput& lastInput() const { return lastInput_; }

  // Signed speed along the vehicle's forward axis.
  float speedKmh() const;
  float steerAngleDegrees() const { return steerDegrees_; }
  // Degrees of steering allowed at this speed.
  float SteerLimitDegrees(float speedKmh) const;
  void ResetSuspension();
  const std::vector<WheelSpec>& wheels() const { return wheels_; }
  bool WheelOnGround(int index) const;
  // The largest distance, in metres, between a drawn wheel and its place under its mount at rest
  // length; a wheel that was left behind or never posed shows up here.
  float WheelVisualGap() const;

  // False for a trailer: no engine, steering or brakes, the wheels only roll.
  bool powered = true;
  float engineForce = 20000.0f;     // N at full throttle
  float reverseForce = 10000.0f;    // N
  float brakeForce = 30000.0f;      // N
  float handbrakeForce = 20000.0f;  // N on the handbrake wheels
  float rollingResistance = 600.0f; // N whenever the wheels roll free (no engine, no brake)
  float engineBraking = 0.0f;       // N at top speed with the throttle released, less when slower
  float topSpeed = 90.0f;           // km/h
  float reverseSpeed = 20.0f;       // km/h
  float maxSteerAngle = 35.0f;      // degrees at a standstill
  float highSpeedSteerAngle = 10.0f;// degrees at top speed
  float steerRate = 2.5f;           // full locks per second once a steer is held
  float steerBuildUp = 0.35f;       // s of holding before the steering turns at its full rate
  // Suspension and grip, as Bullet's raycast vehicle takes them (rest length in m).
  float suspensionRestLength = 0.35f;
  float suspensionStiffness = 30.0f;
  float dampingCompression = 3.0f;
  float dampingRelaxation = 4.0f;
  float frictionSlip = 2.5f;
  float rollInfluence = 0.1f;
  float maxSuspensionTravel = 0.3f;  // m
  float maxSuspensionForce = 0.0f;   // N per wheel; 0 = enough for the body's mass

 private:
  void LoadWheels(FieldReader& r);
  void ApplyInput(const DriverInput& in, float dt);
  void Steer(float input, float kmh, float dt);
  void SyncWheelVisuals();

  std::vector<WheelSpec> wheels_;
  std::vector<Ref<GameObject>> visuals_;
  Ref<Rigidbody> body_;
  std::unique_ptr<VehicleRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  Ref<DriverInputSource> source_;
  DriverInputListener* listener_ = nullptr;
  DriverInput lastInput_;
  bool controlEnabled_ = true;
  bool actionInWorld_ = false;
  float steerDegrees_ = 0.0f;
  float steerHeld_ = 0.0f;  // s the steer input has pointed the same way; signed, + right
};

}  // namespace engine
