#include "engine/vehicle/VehicleController.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/input/Input.h"
#include "engine/vehicle/VehicleRaycaster.h"

namespace engine {
namespace {

constexpr float kStandstillKmh = 1.5f;
constexpr float kGravity = 9.81f;
// A steer that has just begun turns the wheel at this share of the full rate: a tap is a small
// correction, a held key builds up to the full turn.
constexpr float kFirstSteerShare = 0.15f;
// Engine braking fades with speed down to this share of its top-speed force.
constexpr float kLowSpeedEngineBraking = 0.2f;

}  // namespace

VehicleController::VehicleController() = default;

VehicleController::~VehicleController() {
  if (actionInWorld_)
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->dynamicsWorld().removeAction(vehicle_.get());
}

void VehicleController::LoadWheels(FieldReader& r) {
  const nlohmann::json& list = r.Raw("wheels");
  if (!list.is_array() || list.empty()) r.Fail("wheels", "expected an array of wheels");
  for (size_t i = 0; i < list.size(); ++i) {
    FieldReader w(list[i], r.where() + ".wheels[" + std::to_string(i) + "]", *r.self()->scene(), r.self());
    if (!list[i].is_object()) r.Fail("wheels[" + std::to_string(i) + "]", "expected an object");
    WheelSpec spec;
    if (!w.Has("position")) w.Fail("position", "missing");
    spec.position = w.Vec3("position", spec.position);
    spec.radius = w.Float("radius", spec.radius);
    if (!(spec.radius > 0.0f)) w.Fail("radius", "must be above 0");
    spec.steer = w.Bool("steer", false);
    spec.drive = w.Bool("drive", false);
    spec.handbrake = w.Bool("handbrake", false);
    visuals_.emplace_back(w.Object("visual"));
    w.CheckAllRead();
    wheels_.push_back(spec);
  }
}

void VehicleController::Load(FieldReader& r) {
  powered = r.Bool("powered", powered);
  engineForce = r.Float("engineForce", engineForce);
  reverseForce = r.Float("reverseForce", reverseForce);
  brakeForce = r.Float("brakeForce", brakeForce);
  handbrakeForce = r.Float("handbrakeForce", handbrakeForce);
  rollingResistance = r.Float("rollingResistance", rollingResistance);
  engineBraking = r.Float("engineBraking", engineBraking);
  steerBuildUp = r.Float("steerBuildUp", steerBuildUp);
  topSpeed = r.Float("topSpeed", topSpeed);
  reverseSpeed = r.Float("reverseSpeed", reverseSpeed);
  maxSteerAngle = r.Float("maxSteerAngle", maxSteerAngle);
  highSpeedSteerAngle = r.Float("highSpeedSteerAngle", highSpeedSteerAngle);
  steerRate = r.Float("steerRate", steerRate);
  suspensionRestLength = r.Float("suspensionRestLength", suspensionRestLength);
  suspensionStiffness = r.Float("suspensionStiffness", suspensionStiffness);
  dampingCompression = r.Float("dampingCompression", dampingCompression);
  dampingRelaxation = r.Float("dampingRelaxation", dampingRelaxation);
  frictionSlip = r.Float("frictionSlip", frictionSlip);
  rollInfluence = r.Float("rollInfluence", rollInfluence);
  maxSuspensionTravel = r.Float("maxSuspensionTravel", maxSuspensionTravel);
  maxSuspensionForce = r.Float("maxSuspensionForce", maxSuspensionForce);
  if (!(topSpeed > 0.0f)) r.Fail("topSpeed", "must be above 0");
  LoadWheels(r);
}

void VehicleController::OnEnable() {
  Rigidbody* rb = gameObject()->GetComponent<Rigidbody>();
  if (!rb || !rb->body()) {
    Log::Error("VehicleController on '" + gameObject()->name + "' needs an enabled Rigidbody listed before it");
    return;
  }
  body_ = rb;
  if (!vehicle_) {
    btDiscreteDynamicsWorld& world = PhysicsWorld::Get().dynamicsWorld();
    raycaster_ = std::make_unique<VehicleRaycaster>(&world);
    raycaster_->Ignore(rb->body());
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = suspensionStiffness;
    tuning.m_suspensionCompression = dampingCompression;
    tuning.m_suspensionDamping = dampingRelaxation;
    tuning.m_frictionSlip = frictionSlip;
    tuning.m_maxSuspensionTravelCm = maxSuspensionTravel * 100.0f;
    // Bullet's default (6000 N) cannot hold a truck; give each wheel ample room over its share.
    float share = rb->mass * kGravity / static_cast<float>(wheels_.size());
    tuning.m_maxSuspensionForce = maxSuspensionForce > 0.0f ? maxSuspensionForce : 4.0f * share;
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, rb->body(), raycaster_.get());
    vehicle_->setCoordinateSystem(0, 1, 2);
    for (const WheelSpec& w : wheels_) {
      btWheelInfo& info = vehicle_->addWheel(ToBt(w.position - rb->centerOfMass), btVector3(0, -1, 0),
                                             btVector3(-1, 0, 0), suspensionRestLength, w.radius, tuning, w.steer);
      info.m_rollInfluence = rollInfluence;
    }
  }
  rb->onTeleport = [this] { ResetSuspension(); };
  rb->beforeKinematic = [this] { SyncWheelVisuals(); };
  steerDegrees_ = 0.0f;
  steerHeld_ = 0.0f;
}

void VehicleController::OnDisable() {
  // The wheels stay as they are from here on: posed now, whether or not frames were drawn.
  SyncWheelVisuals();
  if (Rigidbody* rb = body_.get()) rb->onTeleport = nullptr, rb->beforeKinematic = nullptr;
  if (actionInWorld_)
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->dynamicsWorld().removeAction(vehicle_.get());
  actionInWorld_ = false;
}

float VehicleController::speedKmh() const {
  Rigidbody* rb = body_.get();
  if (!rb || !rb->body()) return 0.0f;
  glm::vec3 v = rb->velocity();
  return glm::dot(v, transform().forward()) * 3.6f;
}

float VehicleController::SteerLimitDegrees(float kmh) const {
  float t = std::clamp(std::abs(kmh) / topSpeed, 0.0f, 1.0f);
  return maxSteerAngle + (highSpeedSteerAngle - maxSteerAngle) * t;
}

void VehicleController::ResetSuspension() {
  if (!vehicle_) return;
  vehicle_->resetSuspension();
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) vehicle_->updateWheelTransform(i, false);
}

bool VehicleController::WheelOnGround(int index) const {
  if (!vehicle_ || index < 0 || index >= vehicle_->getNumWheels()) return false;
  return vehicle_->getWheelInfo(index).m_raycastInfo.m_isInContact;
}

float VehicleController::WheelVisualGap() const {
  float gap = 0.0f;
  for (size_t i = 0; i < visuals_.size() && i < wheels_.size(); ++i)
    if (GameObject* v = visuals_[i].get()) {
      glm::vec3 place = transform().TransformPoint(wheels_[i].position - glm::vec3(0.0f, suspensionRestLength, 0.0f));
      gap = std::max(gap, glm::distance(v->transform().position(), place));
    }
  return gap;
}

void VehicleController::FixedUpdate() {
  Rigidbody* rb = body_.get();
  if (!vehicle_ || !rb || !rb->inWorld()) return;
  btDynamicsWorld& world = PhysicsWorld::Get().dynamicsWorld();
  // A parked (kinematic) body carries no vehicle; it comes back with a fresh suspension.
  if (rb->isKinematic()) {
    if (actionInWorld_) world.removeAction(vehicle_.get());
    actionInWorld_ = false;
    return;
  }
  if (!actionInWorld_) {
    world.addAction(vehicle_.get());
    actionInWorld_ = true;
    ResetSuspension();
  }
  DriverInput in;
  // The player by default: keyboard, gamepad and on-screen buttons together.
  if (powered && controlEnabled_) {
    in = source_ ? source_->ReadDriverInput() : Input::drive();
    if (listener_) listener_->OnDriverInput(in);
  }
  lastInput_ = in;
  ApplyInput(in, Time::fixedDeltaTime());
}

void VehicleController::ApplyInput(const DriverInput& in, float dt) {
  float v = speedKmh();
  float engine = 0.0f;
  float brake = 0.0f;
  float throttle = std::clamp(in.throttle, 0.0f, 1.0f);
  float pedal = std::clamp(in.brake, 0.0f, 1.0f);
  if (powered && throttle > 0.0f) {
    if (v < -kStandstillKmh) brake = throttle * brakeForce;
    else engine = throttle * engineForce * std::clamp((topSpeed - v) / (0.08f * topSpeed), 0.0f, 1.0f);
  }
  if (powered && pedal > 0.0f) {
    if (v > kStandstillKmh) brake = std::max(brake, pedal * brakeForce);
    else if (throttle == 0.0f)
      engine = -pedal * reverseForce * std::clamp((reverseSpeed + v) / (0.15f * reverseSpeed), 0.0f, 1.0f);
  }
  if (powered && !controlEnabled_) brake = brakeForce;
  if (engine == 0.0f && brake == 0.0f) {
    // Rolling free: the tyres' resistance, and a released throttle holds the truck back harder
    // the faster the engine turns.
    float revs = std::clamp(std::abs(v) / topSpeed, kLowSpeedEngineBraking, 1.0f);
    brake = rollingResistance + (powered ? engineBraking * revs : 0.0f);
  }
  Steer(in.steer, v, dt);

  int driven = static_cast<int>(std::count_if(wheels_.begin(), wheels_.end(), [](const WheelSpec& w) { return w.drive; }));
  float perWheelBrake = brake * dt / static_cast<float>(wheels_.size());
  for (size_t i = 0; i < wheels_.size(); ++i) {
    const WheelSpec& w = wheels_[i];
    int idx = static_cast<int>(i);
    bool held = in.handbrake && w.handbrake && controlEnabled_;
    float force = (w.drive && driven > 0 && !held) ? engine / static_cast<float>(driven) : 0.0f;
    vehicle_->applyEngineForce(force, idx);
    vehicle_->setBrake(held ? handbrakeForce * dt : perWheelBrake, idx);
    vehicle_->setSteeringValue(w.steer ? glm::radians(steerDegrees_) : 0.0f, idx);
  }
}

// The wheel turns toward the input's share of the speed's steering limit. The rate is a share of
// that limit, so a correction means the same at any speed, and it builds up over the first
// moments of a steer; letting go or turning back recentres at twice the full rate.
void VehicleController::Steer(float input, float kmh, float dt) {
  float limit = SteerLimitDegrees(kmh);
  float target = std::clamp(input, -1.0f, 1.0f) * limit;
  float way = input > 0.0f ? 1.0f : (input < 0.0f ? -1.0f : 0.0f);
  steerHeld_ = way * steerHeld_ > 0.0f ? steerHeld_ + way * dt : way * dt;  // signed: + right, - left
  bool recentring = std::abs(target) < std::abs(steerDegrees_) || target * steerDegrees_ < 0.0f;
  float held = std::abs(steerHeld_) / std::max(steerBuildUp, 1e-3f);
  float share = recentring ? 2.0f : std::clamp(held, kFirstSteerShare, 1.0f);
  float rate = steerRate * limit * dt * share;
  steerDegrees_ += std::clamp(target - steerDegrees_, -rate, rate);
}

void VehicleController::UpdatePicture() { SyncWheelVisuals(); }

// The wheels are children of the vehicle, so a parked (kinematic) one carries them wherever it is
// put. Bullet's pose is stale from the moment the body turns kinematic, even before the action
// leaves the world at the next tick: posing from it then would leave the wheels behind, so they
// are posed once more just before the switch. Bullet poses its own wheel infos at every tick;
// these meshes are only for pictures.
void VehicleController::SyncWheelVisuals() {
  Rigidbody* rb = body_.get();
  if (!vehicle_ || !actionInWorld_ || !rb || rb->isKinematic()) return;
  for (size_t i = 0; i < visuals_.size() && i < wheels_.size(); ++i) {
    GameObject* v = visuals_[i].get();
    if (!v) continue;
    btWheelInfo& info = vehicle_->getWheelInfo(static_cast<int>(i));
    bool contact = info.m_raycastInfo.m_isInContact;  // Bullet clears it while posing the wheel
    vehicle_->updateWheelTransform(static_cast<int>(i), false);
    info.m_raycastInfo.m_isInContact = contact;
    const btTransform& t = info.m_worldTransform;
    v->transform().SetPosition(ToGlm(t.getOrigin()));
    v->transform().SetRotation(glm::normalize(ToGlm(t.getRotation())));
  }
}

}  // namespace engine
