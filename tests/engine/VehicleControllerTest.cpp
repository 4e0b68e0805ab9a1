#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/FollowCamera.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyboardDriverInput.h"
#include "engine/vehicle/TrailerJoint.h"
#include "engine/vehicle/VehicleController.h"
#include "PhysicsTestScene.h"
#include "VehicleTestTruck.h"

namespace {

using physics_test::PhysicsScene;
using physics_test::TestTruck;

// A driver that holds whatever the test sets.
struct HeldInput : engine::DriverInputSource {
  engine::DriverInput in;
  engine::DriverInput ReadDriverInput() override { return in; }
};

class VehicleScene : public PhysicsScene {
 protected:
  void SetUp() override {
    PhysicsScene::SetUp();
    Ground();
  }
  void Place(bool trailer = true) {
    truck = Spawn(TestTruck(trailer));
    vehicle = truck->GetComponent<engine::VehicleController>();
    vehicle->SetInputSource(&driver);
    engine::Transform* t = truck->transform().Find("Trailer");
    trailer_ = t ? t->gameObject() : nullptr;
    Frames(30);  // settle on the suspension
  }
  float Yaw() const { return truck->transform().eulerAngles().y; }
  // Distance between the hitch point as the truck and as the trailer see it.
  float HitchGap() const {
    glm::vec3 onTruck = truck->transform().TransformPoint({0, 1.4f, -1.8f});
    return glm::length(onTruck - trailer_->transform().position());
  }

  HeldInput driver;
  engine::GameObject* truck = nullptr;
  engine::GameObject* trailer_ = nullptr;
  engine::VehicleController* vehicle = nullptr;
};

TEST_F(VehicleScene, HeavyTruckRestsOnItsSuspension) {
  Place();
  // 9 t on Bullet's default suspension force limit would sink to the chassis.
  EXPECT_NEAR(truck->transform().position().y, 0.0f, 0.05f);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(vehicle->WheelOnGround(i)) << "wheel " << i;
  EXPECT_NEAR(trailer_->transform().position().y, 1.4f, 0.05f);
  EXPECT_LT(HitchGap(), 0.02f);
}

TEST_F(VehicleScene, ThrottleDrivesForwardUpToTopSpeed) {
  Place();
  driver.in.throttle = 1.0f;
  Frames(60 * 3);
  float early = vehicle->speedKmh();
  EXPECT_GT(early, 20.0f);
  EXPECT_GT(truck->transform().position().z, 8.0f);
  EXPECT_NEAR(truck->transform().position().x, 0.0f, 0.2f);  // straight on
  Frames(60 * 8);
  EXPECT_NEAR(vehicle->speedKmh(), vehicle->topSpeed, 3.0f);
  EXPECT_LT(HitchGap(), 0.05f);
  EXPECT_EQ(vehicle->lastInput().throttle, 1.0f);
}

TEST_F(VehicleScene, SteeringRightTurnsTowardsPlusXAndLeftTheOtherWay) {
  for (float steer : {1.0f, -1.0f}) {
    Place(false);
    driver.in = {};
    driver.in.throttle = 0.6f;
    Frames(90);
    driver.in.steer = steer;
    Frames(60);
    float yaw = Yaw() > 180.0f ? Yaw() - 360.0f : Yaw();
    EXPECT_GT(yaw * steer, 15.0f) << "steer " << steer;
    engine_->Destroy(truck);
    Frames(1);
  }
}

TEST_F(VehicleScene, SteeringRampsAndNarrowsWithSpeed) {
  Place(false);
  EXPECT_FLOAT_EQ(vehicle->SteerLimitDegrees(0.0f), vehicle->maxSteerAngle);
  EXPECT_FLOAT_EQ(vehicle->SteerLimitDegrees(vehicle->topSpeed * 2), vehicle->highSpeedSteerAngle);
  EXPECT_LT(vehicle->SteerLimitDegrees(40.0f), vehicle->maxSteerAngle);
  driver.in.steer = 1.0f;
  Frames(1);
  // A key press does not slam the wheels over in one tick.
  EXPECT_GT(vehicle->steerAngleDegrees(), 0.0f);
  EXPECT_LT(vehicle->steerAngleDegrees(), vehicle->maxSteerAngle * 0.2f);
  Frames(60);
  EXPECT_NEAR(vehicle->steerAngleDegrees(), vehicle->maxSteerAngle, 0.5f);
}

// Keys are all or nothing, so the wheel's build-up is what tells a tap from a held key: a tap
// (0.1 s) turns a small share of what the speed allows, the same share at a standstill and on
// the move; a held key reaches the full turn in well under a second; letting go recentres.
TEST_F(VehicleScene, ATappedKeyIsASmallCorrectionAndAHeldKeyAFullTurn) {
  Place(false);
  for (float throttle : {0.0f, 0.5f}) {
    driver.in = {};
    driver.in.throttle = throttle;
    Frames(120);
    float limit = vehicle->SteerLimitDegrees(vehicle->speedKmh());
    driver.in.steer = -1.0f;
    Frames(6);
    float tap = -vehicle->steerAngleDegrees();
    EXPECT_GT(tap, 0.0f);
    EXPECT_LT(tap, 0.12f * limit) << "throttle " << throttle;
    driver.in.steer = 0.0f;
    Frames(30);
    EXPECT_NEAR(vehicle->steerAngleDegrees(), 0.0f, 0.01f);
    driver.in.steer = 1.0f;
    Frames(36);
    limit = vehicle->SteerLimitDegrees(vehicle->speedKmh());
    EXPECT_NEAR(vehicle->steerAngleDegrees(), limit, 0.05f * limit) << "throttle " << throttle;
    driver.in.steer = 0.0f;
    Frames(30);
  }
}

// With the throttle released a truck slows like one: rolling resistance and engine braking
// take a good share of its speed within seconds, where the tyres alone would let it glide.
TEST_F(VehicleScene, ReleasingTheThrottleSlowsTheTruckByEngineBraking) {
  // The braking is a share of the engine's force, read from the truck just placed: the one
  // before is destroyed.
  auto coastLoss = [&](float brakingShare) {
    Place(false);
    vehicle->engineBraking = brakingShare * vehicle->engineForce;
    driver.in = {};
    driver.in.throttle = 1.0f;
    Frames(60 * 4);
    float from = vehicle->speedKmh();
    driver.in.throttle = 0.0f;
    Frames(60 * 3);
    float loss = (from - vehicle->speedKmh()) / from;
    engine_->Destroy(truck);
    Frames(1);
    return loss;
  };
  float glide = coastLoss(0.0f);
  float braked = coastLoss(0.3f);
  EXPECT_LT(glide, 0.15f);
  EXPECT_GT(braked, 0.2f);
  EXPECT_GT(braked, 2.0f * glide);
}

TEST_F(VehicleScene, BrakeStopsThenReversesAndThrottleBrakesAReversingTruck) {
  Place();
  driver.in.throttle = 1.0f;
  Frames(60 * 4);
  ASSERT_GT(vehicle->speedKmh(), 30.0f);
  driver.in = {};
  driver.in.brake = 1.0f;
  Frames(60 * 3);
  EXPECT_LT(vehicle->speedKmh(), 1.5f);
  Frames(60 * 3);
  float reverse = vehicle->speedKmh();
  EXPECT_LT(reverse, -5.0f);
  EXPECT_GE(reverse, -vehicle->reverseSpeed - 1.0f);
  driver.in = {};
  driver.in.throttle = 1.0f;  // pressing on while rolling back brakes first
  Frames(40);
  EXPECT_GT(vehicle->speedKmh(), reverse + 4.0f);
}

TEST_F(VehicleScene, SwitchedOffDriverInputIsIgnoredAndHeldOnTheBrakes) {
  Place(false);
  vehicle->SetControlEnabled(false);
  driver.in.throttle = 1.0f;
  driver.in.steer = 1.0f;
  Frames(120);
  EXPECT_LT(std::abs(vehicle->speedKmh()), 0.5f);
  EXPECT_EQ(vehicle->steerAngleDegrees(), 0.0f);
  vehicle->SetControlEnabled(true);
  Frames(60);
  EXPECT_GT(vehicle->speedKmh(), 5.0f);
}

TEST_F(VehicleScene, HandbrakeHoldsTheTruckAgainstTheEngine) {
  Place(false);
  driver.in.throttle = 0.3f;
  driver.in.handbrake = true;
  Frames(120);
  float held = vehicle->speedKmh();
  driver.in.handbrake = false;
  Frames(120);
  EXPECT_LT(held, 3.0f);
  EXPECT_GT(vehicle->speedKmh(), held + 8.0f);
}

TEST_F(VehicleScene, TeleportingTheTruckTakesTheTrailerAlongAtRest) {
  Place();
  driver.in.throttle = 1.0f;
  driver.in.steer = 0.5f;
  Frames(120);
  driver.in = {};
  truck->transform().SetPosition({50, 0, -40});
  truck->transform().SetRotation(engine::EulerToQuat({0, 90, 0}));
  Frames(1);
  auto* truckBody = truck->GetComponent<engine::Rigidbody>();
  auto* trailerBody = trailer_->GetComponent<engine::Rigidbody>();
  EXPECT_LT(glm::length(truckBody->velocity()), 0.3f);
  EXPECT_LT(glm::length(trailerBody->velocity()), 0.3f);
  EXPECT_LT(HitchGap(), 0.05f);
  Frames(60);
  EXPECT_NEAR(truck->transform().position().x, 50.0f, 0.3f);
  EXPECT_NEAR(truck->transform().position().z, -40.0f, 0.3f);
  EXPECT_NEAR(Yaw(), 90.0f, 1.0f);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(vehicle->WheelOnGround(i));
  EXPECT_LT(HitchGap(), 0.05f);
}

TEST_F(VehicleScene, ParkedKinematicTruckCarriesNoVehicleAndDrivesOnAfterwards) {
  Place();
  auto* truckBody = truck->GetComponent<engine::Rigidbody>();
  auto* trailerBody = trailer_->GetComponent<engine::Rigidbody>();
  driver.in.throttle = 1.0f;
  Frames(60);
  truckBody->SetKinematic(true);
  trailerBody->SetKinematic(true);
  glm::vec3 parked = truck->transform().position();
  Frames(60);
  EXPECT_LT(glm::length(truck->transform().position() - parked), 1e-3f);
  // Zeroing the trailer's yaw while parked rotates it about the hitch.
  glm::vec3 e = trailer_->transform().localEulerAngles();
  trailer_->transform().SetLocalEulerAngles({e.x, 0.0f, e.z});
  Frames(1);
  EXPECT_LT(HitchGap(), 0.05f);
  truckBody->SetKinematic(false);
  trailerBody->SetKinematic(false);
  Frames(90);
  EXPECT_GT(vehicle->speedKmh(), 5.0f);
  EXPECT_LT(HitchGap(), 0.05f);
}

TEST_F(VehicleScene, KeyboardDrivesThroughTheKeyTable) {
  Place(false);
  // A source that dies hands the wheel back to the player's keys.
  engine::GameObject* ghost = engine_->CreateObject("Ghost");
  vehicle->SetInputSource(ghost->AddComponent<HeldInput>());
  engine_->Destroy(ghost);
  engine_->FlushDestroys();
  EXPECT_EQ(vehicle->inputSource(), nullptr);
  struct Case {
    const char* key;
    float throttle, brake, steer;
    bool handbrake;
  };
  for (const Case& c : {Case{"W", 1, 0, 0, false}, Case{"Up", 1, 0, 0, false}, Case{"S", 0, 1, 0, false},
                        Case{"A", 0, 0, -1, false}, Case{"right", 0, 0, 1, false}, Case{"Space", 0, 0, 0, true}}) {
    SDL_Scancode code = engine::KeyboardTracker::Lookup(c.key);
    engine::Input::KeyEvent(code, true);
    engine::DriverInput in = engine::KeyboardDriverInput::Read();
    EXPECT_EQ(in.throttle, c.throttle) << c.key;
    EXPECT_EQ(in.brake, c.brake) << c.key;
    EXPECT_EQ(in.steer, c.steer) << c.key;
    EXPECT_EQ(in.handbrake, c.handbrake) << c.key;
    engine::Input::KeyEvent(code, false);
  }
  engine::Input::KeyEvent(SDL_SCANCODE_UP, true);
  Frames(60);
  engine::Input::KeyEvent(SDL_SCANCODE_UP, false);
  EXPECT_GT(vehicle->speedKmh(), 5.0f);
}

TEST_F(VehicleScene, FollowCameraChasesFromBehindAndTheSwitchKeyTogglesTheTopView) {
  Place(false);
  engine::GameObject* cam = Spawn(R"({"name": "VehicleCamera", "components": [{"type": "FollowCamera",
    "distance": 10, "height": 4, "topHeight": 40}]})");
  auto* follow = cam->GetComponent<engine::FollowCamera>();
  follow->SetTarget(&truck->transform());
  Frames(2);
  glm::vec3 behind = truck->transform().position() - truck->transform().forward() * 10.0f + glm::vec3(0, 4, 0);
  EXPECT_LT(glm::length(cam->transform().position() - behind), 0.2f);
  EXPECT_GT(glm::dot(cam->transform().forward(), truck->transform().forward()), 0.8f);  // looking ahead

  engine::InputSystem keys(nullptr);
  engine_->AddSystem(&keys);
  engine::InputSystem::QueueKey(SDL_SCANCODE_C, true);
  engine::InputSystem::QueueKey(SDL_SCANCODE_C, false);  // a tap, pressed in one frame only
  Frames(1);
  EXPECT_EQ(follow->view(), engine::FollowCamera::View::Top);
  Frames(120);
  EXPECT_NEAR(cam->transform().position().y, truck->transform().position().y + 40.0f, 0.5f);
  EXPECT_LT(cam->transform().forward().y, -0.99f);  // straight down

  // Disabled, it stays where it was put.
  follow->SetEnabled(false);
  cam->transform().SetPosition({1, 2, 3});
  Frames(5);
  EXPECT_EQ(cam->transform().position(), glm::vec3(1, 2, 3));
  engine_->RemoveSystem(&keys);
}

// Standing, the chase view keeps its distance and height; at speed it pulls back and up, so the
// driver sees farther ahead; slowing down brings it back.
TEST_F(VehicleScene, FollowCameraPullsBackWithSpeed) {
  Place(false);
  engine::GameObject* cam = Spawn(R"({"name": "VehicleCamera", "components": [{"type": "FollowCamera",
    "distance": 10, "height": 4, "pullBackDistance": 6, "pullBackHeight": 3, "pullBackSpeed": 30}]})");
  cam->GetComponent<engine::FollowCamera>()->SetTarget(&truck->transform());
  auto behindAndAbove = [&] {
    glm::vec3 d = cam->transform().position() - truck->transform().position();
    return glm::vec2(-glm::dot(d, truck->transform().forward()), d.y);
  };
  Frames(30);
  EXPECT_NEAR(behindAndAbove().x, 10.0f, 0.3f);
  EXPECT_NEAR(behindAndAbove().y, 4.0f, 0.3f);
  driver.in.throttle = 1.0f;
  Frames(60 * 8);
  ASSERT_GT(vehicle->speedKmh(), 45.0f);
  glm::vec2 fast = behindAndAbove();
  EXPECT_GT(fast.x, 14.0f);
  EXPECT_GT(fast.y, 6.0f);
  driver.in = {};
  driver.in.brake = 1.0f;
  for (int i = 0; i < 600 && vehicle->speedKmh() > 1.0f; ++i) Frames(1);
  driver.in = {};
  Frames(60 * 2);
  EXPECT_NEAR(behindAndAbove().y, 4.0f, 0.5f);
}

}  // namespace
