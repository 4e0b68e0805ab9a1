#include "engine/physics/BoxCollider.h"
#include "engine/vehicle/FollowCamera.h"
#include "game/level/EndTriggerScript.h"
#include "LevelTestScene.h"

namespace {

using level_test::LevelScene;

glm::vec3 Pos(engine::GameObject* o) { return o->transform().position(); }

// Holds one set of controls, for driving the truck in a test.
struct HeldInput : engine::DriverInputSource {
  engine::DriverInput in;
  engine::DriverInput ReadDriverInput() override { return in; }
};

TEST_F(LevelScene, LevelStartPlacesTheTruckThreeUnitsAheadFacingTheStartPoint) {
  nlohmann::json level = level_test::TestLevel();
  level["start"] = {{"position", {10, 5}}, {"heading", 90}};
  Start(level);
  LevelManager* m = LevelManager::Instance.get();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->levelNo, 1);
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::GamePlay);
  EXPECT_TRUE(Object("Levels/Level1")->activeSelf());
  EXPECT_TRUE(truck()->activeSelf());
  EXPECT_EQ(m->trans_TruckSelected.get(), truck());
  EXPECT_NEAR(Pos(truck()).x, 13.0f, 0.05f);
  EXPECT_NEAR(Pos(truck()).z, 5.0f, 0.05f);
  EXPECT_NEAR(truck()->transform().eulerAngles().y, 90.0f, 0.5f);
  EXPECT_EQ(Object("VehicleCamera")->GetComponent<engine::FollowCamera>()->target(), &truck()->transform());
  // The first allowance is loaded and running.
  EXPECT_EQ(m->reachPoint, 1);
  EXPECT_TRUE(timer()->isTimerUpdate);
  EXPECT_LT(timer()->mf_LevelCompleteTimer, 30.0f);
  EXPECT_GT(timer()->mf_LevelCompleteTimer, 29.9f);
  EXPECT_EQ(screens()->_edPt.get(), Object("Levels/Level1/EndPoints/EndPoint1"));
}

TEST_F(LevelScene, IntermediateAndLastEndPointsParkThenMoveOnOrOpenTheClearPopup) {
  Start();
  engine::GameObject* end1 = Object("Levels/Level1/EndPoints/EndPoint1");
  PlaceTruck(0, 54);
  Frames(3);
  ASSERT_EQ(StaticVariables::mGameState, eGAMESTATE::None);
  EXPECT_TRUE(engine::Log::Contains("Trigger ::EndPoint1"));
  EXPECT_TRUE(engine::Log::Contains("PARKED::"));
  EXPECT_TRUE(engine::Log::Contains("Call Level Complete"));
  EXPECT_EQ(data()->i_TotalEndPoints, 1);
  EXPECT_FALSE(end1->activeSelf());
  EXPECT_TRUE(AllKinematic());
  EXPECT_FALSE(vehicle()->controlEnabled());
  EXPECT_TRUE(truck()->transform().Find("PetrolPipe")->gameObject()->activeSelf());
  EXPECT_FALSE(Object("MapCanvas")->activeSelf());
  // Snapped to the resetter pose; the camera sits at the truck's camera point.
  EXPECT_NEAR(Pos(truck()).z, 63.0f, 0.01f);
  EXPECT_NEAR(Pos(truck()).x, 0.0f, 0.01f);
  EXPECT_FALSE(Object("VehicleCamera")->GetComponent<engine::FollowCamera>()->enabled());
  EXPECT_LT(glm::distance(Pos(Object("VehicleCamera")), truck()->transform().Find("CameraPoint")->position()), 0.01f);
  float left = timer()->mf_LevelCompleteTimer;

  Seconds(0.9f);  // still parked, the countdown held
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::None);
  EXPECT_FLOAT_EQ(timer()->mf_LevelCompleteTimer, left);
  EXPECT_EQ(LevelManager::Instance->reachPoint, 1);
  Seconds(0.15f);  // 1.0 s after parking: the second allowance
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::GamePlay);
  EXPECT_EQ(LevelManager::Instance->reachPoint, 2);
  EXPECT_GT(timer()->mf_LevelCompleteTimer, 39.9f);
  EXPECT_TRUE(NoneKinematic());
  EXPECT_TRUE(vehicle()->controlEnabled());
  EXPECT_FALSE(truck()->transform().Find("PetrolPipe")->gameObject()->activeSelf());
  EXPECT_TRUE(Object("MapCanvas")->activeSelf());
  EXPECT_TRUE(Object("VehicleCamera")->GetComponent<engine::FollowCamera>()->enabled());
  EXPECT_EQ(screens()->_edPt.get(), Object("Levels/Level1/EndPoints/EndPoint2"));

  PlaceTruck(0, 134);
  Frames(3);
  EXPECT_EQ(data()->i_TotalEndPoints, 0);
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::None);
  Seconds(0.9f);
  EXPECT_FALSE(Object("Screens/LevelClearPopup")->activeSelf());
  Seconds(0.15f);
  EXPECT_TRUE(Object("Screens/LevelClearPopup")->activeSelf());
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::None);  // stays parked
  EXPECT_TRUE(AllKinematic());
  EXPECT_EQ(LevelManager::Instance->reachPoint, 2);
}

// What is drawn is what counts: the end point's trigger covers exactly the painted bay (and
// reaches up to the chassis), so the truck parks as soon as it meets the bay's back end, and
// not before.
TEST_F(LevelScene, TheEndPointTriggerIsTheDrawnBay) {
  Start();
  engine::GameObject* end1 = Object("Levels/Level1/EndPoints/EndPoint1");
  auto* trigger = end1->GetComponent<engine::BoxCollider>();
  engine::Transform* bay = end1->transform().Find("Bay");
  ASSERT_TRUE(trigger && bay);
  glm::vec3 painted = bay->position();
  EXPECT_TRUE(trigger->isTrigger);
  EXPECT_FLOAT_EQ(trigger->center.x, bay->localPosition.x);
  EXPECT_FLOAT_EQ(trigger->center.z, bay->localPosition.z);
  EXPECT_FLOAT_EQ(trigger->size.x, bay->localScale.x);
  EXPECT_FLOAT_EQ(trigger->size.z, bay->localScale.z);
  EXPECT_GE(trigger->center.y + trigger->size.y * 0.5f, 2.0f);
  // The bay of the end point at z 60 runs from z 46 to 68; the cab reaches 3.4 m ahead of the
  // truck's origin.
  PlaceTruck(0, 40);
  Frames(3);
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::GamePlay) << "short of the bay";
  PlaceTruck(0, 44);
  Frames(3);
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::None) << "the cab on the bay's back end";
  EXPECT_TRUE(engine::Log::Contains("Trigger ::EndPoint1"));
  EXPECT_NEAR(Pos(truck()).z, 63.0f, 0.01f) << "snapped to the resetter";
  // The trigger is off, but the painted bay stays where it was, under the parked truck.
  EXPECT_FALSE(end1->activeInHierarchy());
  EXPECT_TRUE(bay->gameObject()->activeInHierarchy());
  EXPECT_NEAR(glm::distance(bay->position(), painted), 0.0f, 1e-4f);
}

TEST_F(LevelScene, ParkingZeroesTheTrailersYawButKeepsItsPitchAndRoll) {
  Start();
  HeldInput driver;
  vehicle()->SetInputSource(&driver);
  driver.in.throttle = 0.6f;
  driver.in.steer = 1.0f;
  Seconds(2.5f);  // a tight turn swings the trailer out
  glm::vec3 before = trailer()->transform().localEulerAngles();
  auto signedDeg = [](float d) { return d > 180.0f ? d - 360.0f : d; };
  ASSERT_GT(std::abs(signedDeg(before.y)), 3.0f);
  // Straight into the first bay.
  PlaceTruck(0, 54);
  trailer()->transform().SetLocalEulerAngles(before);  // keep the swing through the teleport
  Frames(3);
  ASSERT_EQ(StaticVariables::mGameState, eGAMESTATE::None);
  glm::vec3 after = trailer()->transform().localEulerAngles();
  EXPECT_NEAR(signedDeg(after.y), 0.0f, 0.05f);
  EXPECT_NEAR(signedDeg(after.x), signedDeg(before.x), 0.3f);
  EXPECT_NEAR(signedDeg(after.z), signedDeg(before.z), 0.3f);
}

TEST_F(LevelScene, AResetPointOnlyRecordsWhereAResumedTruckGoes) {
  Start();
  PlaceTruck(0, 28);
  Frames(3);
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::GamePlay);
  EXPECT_EQ(screens()->trans_RecreationPoint.get(), Object("Levels/Level1/ResetPoints/ResetPoint1/RecreationPoint"));
  EXPECT_EQ(data()->i_TotalEndPoints, 2);
  EXPECT_FALSE(controller()->stopped());
  EXPECT_TRUE(vehicle()->controlEnabled());
}

// Water is a trigger, hills a solid dome, the world's rim a wall the truck fails just short of:
// all fail the level the same way, each with its reason.
class HazardTest : public LevelScene,
                   public ::testing::WithParamInterface<std::tuple<const char*, float, TruckController::FailReason>> {};

TEST_P(HazardTest, HazardWithoutARecreationPointGoesStraightToTheFailScreen) {
  auto [name, x, reason] = GetParam();
  Start();
  EXPECT_EQ(controller()->failReason(), TruckController::FailReason::None);
  PlaceTruck(x, 20);
  Frames(3);
  EXPECT_TRUE(engine::Log::Contains(std::string(name)));
  EXPECT_EQ(controller()->failReason(), reason);
  EXPECT_TRUE(controller()->stopped());
  EXPECT_FALSE(vehicle()->controlEnabled());
  EXPECT_TRUE(AllKinematic());
  EXPECT_FALSE(Object("MapCanvas")->activeSelf());
  EXPECT_EQ(screens()->isResumed, 3);  // no offer without a recreation point
  Frames(2);
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::LevelFail);
  EXPECT_TRUE(Object("Screens/LevelFail")->activeSelf());
  EXPECT_FALSE(Object("Screens/ResumePage")->activeSelf());
}

TEST_P(HazardTest, HazardAfterAResetPointOffersAResumeWithTheDistanceToGo) {
  auto [name, x, reason] = GetParam();
  (void)name;
  Start();
  PlaceTruck(0, 28);  // through the reset point at (0, 30)
  Frames(3);
  PlaceTruck(x, 20);
  Frames(3);
  EXPECT_EQ(screens()->isResumed, 2);
  EXPECT_FALSE(screens()->isTimerResume);
  // End point 1 at (0, 60), recreation point at (0, 30): 30 m, in the HUD's unit.
  EXPECT_EQ(screens()->resumeDescription, "30 m");
  Frames(2);
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::RetriveLevel);
  EXPECT_TRUE(Object("Screens/ResumePage")->activeSelf());
  EXPECT_EQ(controller()->failReason(), reason);
  screens()->OnWatchVideoSuccess();
  EXPECT_EQ(controller()->failReason(), TruckController::FailReason::None);
}

// The ground spans x -120..120; the wall stands on its rim.
INSTANTIATE_TEST_SUITE_P(WaterHillsAndTheEdge, HazardTest,
                         ::testing::Values(std::make_tuple("Trigger ::WaterProDaytime", 40.0f, TruckController::FailReason::Water),
                                           std::make_tuple("", -40.0f, TruckController::FailReason::Hills),
                                           std::make_tuple("", 117.5f, TruckController::FailReason::OffRoad)));

TEST_F(LevelScene, TheWorldIsWalledAndFallingOffItFails) {
  Start();
  EXPECT_EQ(Object("Levels/Level1/WorldEdge")->transform().childCount(), 4);
  PlaceTruck(110, 20);  // near the rim but on the playable ground
  Frames(3);
  EXPECT_FALSE(controller()->stopped());
  truck()->transform().SetPosition({0.0f, -5.0f, 20.0f});  // under the ground, as through a hole
  Frames(2);
  EXPECT_EQ(controller()->failReason(), TruckController::FailReason::OffRoad);
}

TEST_F(LevelScene, ACollisionWithHillsIsAFailButOtherSolidsAreNot) {
  Start();
  // Drive into the dome's side rather than dropping into it.
  HeldInput driver;
  vehicle()->SetInputSource(&driver);
  PlaceTruck(-40, 3, 0);
  Frames(2);
  driver.in.throttle = 1.0f;
  Seconds(3.0f);
  EXPECT_TRUE(controller()->stopped());
  EXPECT_FALSE(engine::Log::Contains("Trigger ::Hills"));  // it was a collision, not a trigger
  EXPECT_EQ(screens()->isResumed, 3);
}

TEST_F(LevelScene, TwoFailsInOneStepAreHandledOnce) {
  Start();
  PlaceTruck(0, 28);
  Frames(3);
  // A water trigger over the reset point's road and the level's hills at once.
  engine::GameObject* water = engine::SceneFile::Spawn(
      nlohmann::json::parse(R"({"name": "WaterProDaytime", "position": [0, 0, 80],
        "components": [{"type": "BoxCollider", "isTrigger": true, "center": [0, 1, 0], "size": [30, 3, 30]}]})"),
      "test", *engine_->scenes().activeScene(), nullptr);
  water->RunAwakeAndEnable();
  PlaceTruck(0, 80);
  Frames(1);
  PlaceTruck(-40, 20);  // still GamePlay: the screens have not changed the state yet
  Frames(1);
  controller()->CallForLevelFail(true);  // and the countdown runs out in the same frame
  EXPECT_EQ(screens()->isResumed, 2);
  EXPECT_FALSE(screens()->isTimerResume);
}

TEST_F(LevelScene, ContactsOutsideGamePlayAreIgnored) {
  Start();
  StaticVariables::mGameState = eGAMESTATE::Pause;
  PlaceTruck(0, 54);
  Frames(3);
  EXPECT_EQ(data()->i_TotalEndPoints, 2);
  EXPECT_TRUE(Object("Levels/Level1/EndPoints/EndPoint1")->activeSelf());
  PlaceTruck(40, 20);
  Frames(3);
  EXPECT_FALSE(controller()->stopped());
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::Pause);
}

TEST_F(LevelScene, ATriggerNamedHillsButTaggedEndPointParks) {
  Start();
  engine::GameObject* odd = engine::SceneFile::Spawn(
      nlohmann::json::parse(R"({"name": "Hills", "tag": "EndPoint", "position": [60, 0, 0],
        "components": [{"type": "BoxCollider", "isTrigger": true, "center": [0, 2, 0], "size": [8, 4, 8]},
                       {"type": "EndTriggerScript", "t_EndpointResetter": "./Spot"}],
        "children": [{"name": "Spot", "position": [0, 0, 2]}]})"),
      "test", *engine_->scenes().activeScene(), nullptr);
  odd->RunAwakeAndEnable();
  PlaceTruck(60, 0);
  Frames(3);
  EXPECT_FALSE(controller()->stopped());
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::None);
  EXPECT_EQ(data()->i_TotalEndPoints, 1);
  EXPECT_NEAR(Pos(truck()).z, 2.0f, 0.01f);
  EXPECT_FALSE(odd->activeSelf());
}

TEST_F(LevelScene, TimeOutOffersThirtySecondsEvenWithoutARecreationPoint) {
  Start();
  Seconds(30.2f);
  EXPECT_TRUE(controller()->stopped());
  EXPECT_FALSE(timer()->isTimerUpdate);
  EXPECT_EQ(timer()->shownText(), "00:00");
  EXPECT_TRUE(screens()->isTimerResume);
  EXPECT_EQ(screens()->resumeDescription, "Get extra 30secs");
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::RetriveLevel);
  // A fourth fail in the level finds no resume left.
  screens()->isResumed = 0;
  controller()->CallForResume();
  StaticVariables::mGameState = eGAMESTATE::GamePlay;
  controller()->CallForLevelFail(true);
  Frames(2);
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::LevelFail);
}

// A pause holds the truck in place and the resume gives back the motion it had; a fail while
// held ends at rest, so the resume after it starts from a standstill.
TEST_F(LevelScene, PauseHoldsTheTruckAndResumeGivesBackItsMotion) {
  Start();
  HeldInput driver;
  vehicle()->SetInputSource(&driver);
  driver.in.throttle = 1.0f;
  Seconds(2.0f);
  float speed = controller()->speed();
  ASSERT_GT(speed, 10.0f);
  controller()->CallForPause();
  EXPECT_TRUE(AllKinematic());
  EXPECT_FALSE(vehicle()->controlEnabled());
  EXPECT_FALSE(Object("MapCanvas")->activeSelf());
  glm::vec3 held = Pos(truck());
  Seconds(1.0f);
  EXPECT_LT(glm::distance(Pos(truck()), held), 1e-3f);
  controller()->CallForPause();  // a second pause over the first keeps the first motion
  controller()->CallForResume();
  EXPECT_TRUE(NoneKinematic());
  EXPECT_NEAR(controller()->speed(), speed, 0.5f);
  EXPECT_TRUE(vehicle()->controlEnabled());
  EXPECT_TRUE(Object("MapCanvas")->activeSelf());

  Seconds(0.5f);
  controller()->CallForPause();
  controller()->CallForLevelFail(true);
  controller()->CallForResume();
  EXPECT_LT(controller()->speed(), 0.5f);
  Seconds(1.0f);
  EXPECT_GT(controller()->speed(), 5.0f);
}

TEST_F(LevelScene, VideoResumePutsTheTruckBackAtTheRecreationPointStraight) {
  Start();
  PlaceTruck(0, 28);
  Frames(3);
  PlaceTruck(40, 20, 70);  // into the water, at an angle
  Frames(3);
  ASSERT_TRUE(controller()->stopped());
  controller()->OnVideoResetPos();
  Frames(2);
  EXPECT_FALSE(controller()->stopped());
  EXPECT_TRUE(NoneKinematic());
  EXPECT_TRUE(vehicle()->controlEnabled());
  EXPECT_NEAR(Pos(truck()).x, 0.0f, 0.05f);
  EXPECT_NEAR(Pos(truck()).z, 30.0f, 0.05f);
  glm::vec3 e = trailer()->transform().localEulerAngles();
  EXPECT_NEAR(std::fmod(e.y + 180.0f, 360.0f) - 180.0f, 0.0f, 0.5f);
}

TEST_F(LevelScene, WithoutALevelTimerTheLevelRunsWithoutACountdown) {
  Start(level_test::TestLevel(), false);
  EXPECT_EQ(timer(), nullptr);
  EXPECT_EQ(LevelManager::Instance->reachPoint, 0);
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::GamePlay);
  EXPECT_EQ(screens()->_edPt.get(), nullptr);
  PlaceTruck(0, 54);
  Frames(3);
  Seconds(1.1f);
  // Parked and moved on, but no allowance was handed out.
  EXPECT_EQ(StaticVariables::mGameState, eGAMESTATE::GamePlay);
  EXPECT_EQ(LevelManager::Instance->reachPoint, 0);
}

TEST_F(LevelScene, AStoredTruckNumberOutsideTheSceneFallsBackToTruckOne) {
  StaticVariables::iSelectedVehicle = 9;
  Start();
  EXPECT_TRUE(truck()->activeSelf());
  EXPECT_TRUE(engine::Log::Contains("selected truck 9 does not exist"));
}

}  // namespace
