/*
 * Drops bodies into small scenes built from JSON, steps them a fixed number of frames and checks
 * which events were raised and where the bodies ended up. The usual path is to spawn the objects,
 * attach an EventRecorder to the sides of interest, run the frames and then read the logs and
 * transforms. The recorders go on before the first frame, so that no contact can be missed. The
 * contact bookkeeping is also tested by itself, without a physics world.
 */
#include <btBulletDynamicsCommon.h>

#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "PhysicsTestScene.h"

namespace {

using physics_test::EventRecorder;
using physics_test::PhysicsScene;

constexpr const char* kBall = R"({"name": "Ball", "tag": "Player", "position": [0, 3, 0],
  "components": [{"type": "Rigidbody", "mass": 2}, {"type": "SphereCollider", "radius": 0.5}]})";

// Update gets the complete list of touching pairs each time and returns the numbers of those that
// were absent from the previous call. The order of the two addresses does not matter, so {a, b}
// and {b, a} in one list count as one pair, and the first one's number is returned.
TEST(ContactTrackerTest, ReportsEachPairOnceUntilItSeparates) {
  engine::ContactTracker t;
  int a, b, c;
  EXPECT_EQ(t.Update({{&a, &b, 0}, {&b, &a, 1}}), std::vector<size_t>({0}));  // either orientation
  EXPECT_TRUE(t.Update({{&b, &a, 0}}).empty());
  // The pair a-b was already touching in the previous call, so a-c alone is new and its number, 1,
  // comes back.
  EXPECT_EQ(t.Update({{&a, &b, 0}, {&a, &c, 1}}), std::vector<size_t>({1}));
  EXPECT_TRUE(t.Update({}).empty());
  // The 7 shows that the result is the number passed in with the pair, not its position in the
  // list, which is 0 here.
  EXPECT_EQ(t.Update({{&a, &b, 7}}), std::vector<size_t>({7}));  // separated, then touching again
  // The pair a-b is still touching at this point, so without Forget the next call would return
  // nothing. Forgetting one side is enough to make the pair new again.
  t.Forget(&a);
  EXPECT_EQ(t.Update({{&a, &b, 3}}), std::vector<size_t>({3}));
}

TEST_F(PhysicsScene, BodyLandingOnGroundRaisesOneCollisionEnterOnBothObjects) {
  engine::GameObject* ground = Ground();
  auto* groundLog = ground->AddComponent<EventRecorder>();
  engine::GameObject* ball = Spawn(kBall);
  auto* ballLog = ball->AddComponent<EventRecorder>();
  // The centre falls 2.5 units, from 3 to 0.5, which takes about 0.7 s or 43 frames. The rest of
  // the 120 frames let the bounce die out.
  Frames(120);  // falls, bounces a little, comes to rest
  // The size is asserted, not just expected, because the next lines index element 0.
  ASSERT_EQ(ballLog->collisions.size(), 1u);
  EXPECT_EQ(ballLog->collisions[0].other, "Ground");
  EXPECT_GT(ballLog->collisions[0].normal.y, 0.9f);  // pointing from the ground to the ball
  ASSERT_EQ(groundLog->collisions.size(), 1u);
  EXPECT_EQ(groundLog->collisions[0].other, "Ball");
  EXPECT_EQ(groundLog->collisions[0].tag, "Player");
  EXPECT_TRUE(ballLog->triggers.empty());
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
}

// The box is 2 high around y = 1, so it spans 0 to 2, and a ball resting at 0.5 stays inside it.
// The overlap is thus never broken during the first 120 frames and must count as one enter.
TEST_F(PhysicsScene, TriggerEnterCarriesTheTriggersNameTagAndFirstChild) {
  Ground();
  engine::GameObject* trigger = Spawn(R"({"name": "ResetPoint3", "tag": "Respawn", "position": [0, 1, 0],
    "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 4]}],
    "children": [{"name": "Recreate"}, {"name": "Other"}]})");
  auto* triggerLog = trigger->AddComponent<EventRecorder>();
  engine::GameObject* ball = Spawn(kBall);
  auto* ballLog = ball->AddComponent<EventRecorder>();
  Frames(120);  // the ball falls into the trigger and rests on the ground inside it
  ASSERT_EQ(ballLog->triggers.size(), 1u);
  EXPECT_EQ(ballLog->triggers[0].other, "ResetPoint3");
  EXPECT_EQ(ballLog->triggers[0].tag, "Respawn");
  EXPECT_EQ(ballLog->triggers[0].firstChild, "Recreate");
  ASSERT_EQ(triggerLog->triggers.size(), 1u);
  EXPECT_EQ(triggerLog->triggers[0].other, "Ball");
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f) << "a trigger must not hold the ball up";

  // Out and back in: a second enter.
  ball->transform().SetPosition({20, 0.5f, 0});
  // These frames let the world see the pair apart. Moving the ball out and back with no step in
  // between would leave the overlap unbroken and raise no second enter.
  Frames(5);
  ball->transform().SetPosition({0, 0.5f, 0});
  Frames(5);
  EXPECT_EQ(ballLog->triggers.size(), 2u);
}

// The boxes are 4 wide but 3 apart, so neighbours overlap by 1, and they also reach into the
// ground and the wall. Zero overlapping pairs, besides zero manifolds, means these combinations
// are filtered out before a pair is made, so they cost nothing per step.
TEST_F(PhysicsScene, TriggersAndStaticGeometryNeverPair) {
  Ground();
  for (int i = 0; i < 20; ++i)
    Spawn(nlohmann::json{{"name", "Water"},
                         {"position", {i * 3.0f, 0.0f, 0.0f}},
                         {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {4, 2, 4}}}}}});
  Spawn(R"({"name": "Wall", "position": [0, 1, 0], "components": [{"type": "BoxCollider", "size": [2, 2, 2]}]})");
  Frames(3);
  btDispatcher* d = engine::PhysicsWorld::Get().dynamicsWorld().getDispatcher();
  EXPECT_EQ(d->getNumManifolds(), 0);
  EXPECT_EQ(engine::PhysicsWorld::Get().dynamicsWorld().getPairCache()->getNumOverlappingPairs(), 0);
}

TEST_F(PhysicsScene, MovingADynamicBodysTransformTeleportsItAtRest) {
  Ground();
  engine::GameObject* ball = Spawn(kBall);
  auto* rb = ball->GetComponent<engine::Rigidbody>();
  Frames(10);
  // Ten frames of gravity give about -1.6, so the ball has clear speed to lose when it is moved.
  EXPECT_LT(rb->velocity().y, -1.0f);
  ball->transform().SetPosition({10, 5, 3});
  Frames(1);
  EXPECT_NEAR(ball->transform().position().x, 10.0f, 1e-3f);
  EXPECT_NEAR(ball->transform().position().z, 3.0f, 1e-3f);
  // Only one tick of gravity since the teleport.
  EXPECT_NEAR(rb->velocity().y, -9.81f / 60.0f, 0.02f);
  // One tick at the new speed of about -0.16 lowers the ball by less than 0.003, so it must still
  // be just below 5.
  EXPECT_GT(ball->transform().position().y, 4.99f);
}

TEST_F(PhysicsScene, KinematicBodiesHoldStillFollowTheirTransformAndFallAgainWhenReleased) {
  Ground();
  engine::GameObject* ball = Spawn(kBall);
  auto* rb = ball->GetComponent<engine::Rigidbody>();
  Frames(5);
  rb->SetKinematic(true);
  // Taken after the switch to kinematic, so any later difference is drift while held.
  glm::vec3 held = ball->transform().position();
  Frames(30);
  EXPECT_NEAR(glm::length(ball->transform().position() - held), 0.0f, 1e-4f);
  EXPECT_EQ(glm::length(rb->velocity()), 0.0f);
  ball->transform().SetPosition({5, 4, 0});
  Frames(2);
  EXPECT_NEAR(ball->transform().position().y, 4.0f, 1e-4f);
  // Reads the position from the Bullet body itself, since the object's own transform would show 5
  // even if the move had never reached the physics side.
  EXPECT_NEAR(rb->body()->getWorldTransform().getOrigin().x(), 5.0f, 1e-4f);
  rb->SetKinematic(false);
  // Half a second of free fall from y = 4 covers about 1.25 units, which ends near 2.75 and so
  // below 3.
  Frames(30);
  EXPECT_LT(ball->transform().position().y, 3.0f);
}

// A child's transform is relative to its parent, so writing the child first and the parent
// afterwards would drag the child away from its body. Here the load starts at world (5, 2, 0), and
// both boxes are 1 high, so each centre must come to rest at 0.5.
TEST_F(PhysicsScene, AHierarchyOfBodiesWritesParentsBeforeChildren) {
  Ground();
  engine::GameObject* parent = Spawn(R"({"name": "Cart", "position": [0, 2, 0],
    "components": [{"type": "Rigidbody", "mass": 5}, {"type": "BoxCollider", "size": [2, 1, 2]}],
    "children": [{"name": "Load", "position": [5, 0, 0],
      "components": [{"type": "Rigidbody", "mass": 1}, {"type": "BoxCollider", "size": [1, 1, 1]}]}]})");
  engine::GameObject* child = parent->transform().GetChild(0)->gameObject();
  Frames(90);
  // Both bodies fell on their own; the child's world pose is its body's, whatever the parent did.
  EXPECT_NEAR(parent->transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(child->transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(child->transform().position().x, 5.0f, 0.05f);
}

// Switches the other object off when it touches it.
struct SwitchOther : engine::Component {
  int heard = 0;
  void OnTriggerEnter(const engine::ContactInfo& c) override {
    // Counted before the other object is switched off, so the sum over both sides tells how many
    // enters were delivered.
    ++heard;
    c.other->SetActive(false);
  }
};

TEST_F(PhysicsScene, ADisabledTriggerRaisesNothingAndSwitchedOffReceiversHearNothing) {
  Ground();
  engine::GameObject* trigger = Spawn(R"({"name": "EndPoint", "position": [0, 1, 0],
    "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 4]}]})");
  trigger->SetActive(false);
  engine::GameObject* ball = Spawn(kBall);
  auto* log = ball->AddComponent<EventRecorder>();
  Frames(90);
  EXPECT_TRUE(log->triggers.empty());
  EXPECT_EQ(log->collisions.size(), 1u);  // the ground only

  // Whichever side hears the enter first switches the other off; the other must not hear it.
  auto* a = trigger->AddComponent<SwitchOther>();
  auto* b = ball->AddComponent<SwitchOther>();
  // The ball already rests inside the box, so enabling the trigger creates the overlap without any
  // movement.
  trigger->SetActive(true);
  Frames(2);
  EXPECT_EQ(a->heard + b->heard, 1);
  // The event that was not delivered must also leave the queue, or it could reach its receiver in
  // a later frame.
  EXPECT_EQ(engine::PhysicsWorld::Get().pendingEventCount(), 0u);
}

TEST_F(PhysicsScene, HeightfieldSurfaceIsWhereItsHeightsSay) {
  // A 3x3 grid at height 2 with one far corner raised to 6: Bullet centres it on the middle
  // height (4), which must not shift the surface.
  Spawn(R"({"name": "Hills", "components": [{"type": "HeightfieldCollider", "columns": 3, "rows": 3,
    "cellSize": 10, "heights": [2, 2, 2, 2, 2, 2, 2, 2, 6]}]})");
  // The ball lands on the flat part, away from the raised corner, so it rests at 2 plus its
  // radius, 2.25. If the centring leaked through, the surface there would be off by 4.
  engine::GameObject* ball = Spawn(R"({"name": "Ball", "position": [-5, 6, -5],
    "components": [{"type": "Rigidbody", "mass": 1}, {"type": "SphereCollider", "radius": 0.25}]})");
  Frames(120);
  EXPECT_NEAR(ball->transform().position().y, 2.25f, 0.05f);
}

// The scale turns the 0.5 radius into half-axes of 10, 2 and 10. A round sphere of the largest
// axis would reach up to y = 10 and already contain the ball at its start height of 6.
TEST_F(PhysicsScene, ScaledSphereColliderIsAnEllipsoid) {
  Spawn(R"({"name": "Hills", "position": [0, 0, 0], "scale": [20, 4, 20],
    "components": [{"type": "SphereCollider", "radius": 0.5}]})");
  engine::GameObject* ball = Spawn(R"({"name": "Ball", "position": [0, 6, 0],
    "components": [{"type": "Rigidbody", "mass": 1}, {"type": "SphereCollider", "radius": 0.5}]})");
  Frames(120);
  EXPECT_NEAR(ball->transform().position().y, 2.5f, 0.1f);  // top of a dome 2 high, plus the radius
}

}  // namespace
