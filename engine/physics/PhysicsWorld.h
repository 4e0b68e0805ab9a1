#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/physics/ContactTracker.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
class btManifoldPoint;

namespace engine {

class GameObject;
class Rigidbody;

// The Bullet world of the running engine, stepped once per fixed tick. Around each step it
// follows transforms that game code moved, writes body poses back, and derives trigger and
// collision enter events from the contact manifolds; the events reach the components of both
// objects after the ticks of the frame.
class PhysicsWorld : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  // The running engine's world, made on first use.
  static PhysicsWorld& Get();
  // The world if there is one (components leaving while the engine shuts down).
  static PhysicsWorld* Current();

  // Bullet's world, for the vehicle package and ray casts.
  btDiscreteDynamicsWorld& dynamicsWorld() { return *world_; }
  // Gravity in m/s² (default 9.81 down).
  void SetGravity(const glm::vec3& g);

  void FixedStep(float dt) override;
  void DeliverEvents() override;
  // Steps Bullet alone, without transform sync or events (benchmarks compare the two).
  void StepSimulationOnly(float dt);

  // Component use.
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  // For mass or kinematic changes: out and straight back in, contacts remembered.
  void RemoveBodyKeepingContacts(Rigidbody& body);
  void AddStatic(btCollisionObject* object, bool trigger);
  void RemoveStatic(btCollisionObject* object);

  // Time spent inside Bullet's own step since the last reset (benchmarks weigh the rest against it).
  double bulletSeconds() const { return bulletSeconds_; }
  long stepCount() const { return steps_; }
  void ResetStepStats() { bulletSeconds_ = 0.0, steps_ = 0; }

  // Trigger and collision events waiting for DeliverEvents (tests).
  size_t pendingEventCount() const { return events_.size(); }
  // Bodies in the world (tests).
  size_t bodyCount() const { return bodies_.size(); }

 private:
  struct Event {
    Ref<GameObject> a;
    Ref<GameObject> b;
    bool trigger;
    glm::vec3 point;
    glm::vec3 normalOnB;
    float impulse;
  };
  struct Candidate {
    const btCollisionObject* a;
    const btCollisionObject* b;
    const btManifoldPoint* point;
  };
  void CollectEnterEvents();
  static void Deliver(GameObject* to, GameObject* other, const Event& e, const glm::vec3& normal);

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::vector<Rigidbody*> bodies_;  // parents before children
  ContactTracker tracker_;
  std::vector<Candidate> candidates_;               // reused every step
  std::vector<ContactTracker::Touch> touching_;
  std::vector<Event> events_;
  double bulletSeconds_ = 0.0;
  long steps_ = 0;
};

}  // namespace engine
