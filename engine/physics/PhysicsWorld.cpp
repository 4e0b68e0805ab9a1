/*
 * Runs the Bullet world and turns its contacts into enter events. A fixed step pushes moved
 * transforms into bodies, simulates, writes poses back, then compares the touching pairs with
 * those of the previous step. New pairs are queued as events holding references to both objects,
 * and DeliverEvents later hands them to the components on each side. Bodies and static objects
 * stay owned by their components, so they must be removed here before they are freed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>

#include "engine/core/Engine.h"
#include "engine/physics/CollisionGroups.h"
#include "engine/physics/PhysicsMath.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Manifold points closer than this count as touching (Bullet keeps points up to its breaking
// threshold, a little apart).
constexpr float kTouchDistance = 0.01f;

// The user pointer is a void*, so it must have been stored as a Component*, as Rigidbody::Build
// does; storing a derived pointer directly could give a wrong address here.
GameObject* OwnerOf(const btCollisionObject* o) {
  auto* c = static_cast<Component*>(o->getUserPointer());
  return c ? c->gameObject() : nullptr;
}

bool IsTrigger(const btCollisionObject* o) {
  return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

}  // namespace

// The world keeps raw pointers to the other four parts. They are declared before it in the class,
// so they are built first and destroyed last.
PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())) {
  world_->setGravity(btVector3(0, -9.81f, 0));
  // Static geometry keeps the bounds it was given (Collider::SyncPose updates them); refreshing
  // hundreds of them every step costs more than the truck itself.
  world_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
  // Components normally took their objects out already; never leave Bullet pointing at them.
  for (int i = world_->getNumConstraints() - 1; i >= 0; --i) world_->removeConstraint(world_->getConstraint(i));
  // Counting down keeps the remaining indices valid while removal shrinks the array.
  for (int i = world_->getNumCollisionObjects() - 1; i >= 0; --i)
    world_->removeCollisionObject(world_->getCollisionObjectArray()[i]);
}

PhysicsWorld& PhysicsWorld::Get() { return Engine::Get().State<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::Current() { return Engine::FindCurrent<PhysicsWorld>(); }

void PhysicsWorld::SetGravity(const glm::vec3& g) { world_->setGravity(ToBt(g)); }

void PhysicsWorld::AddBody(Rigidbody& body) {
  world_->addRigidBody(body.body(), collision::kBody, collision::kBodyMask);
  // A body returning from RemoveBodyKeepingContacts is still listed, so it goes back into Bullet
  // without a second entry.
  if (std::find(bodies_.begin(), bodies_.end(), &body) != bodies_.end()) return;
  // Inserts after bodies of equal depth: with depths 0, 0, 1 a new body of depth 0 goes third,
  // keeping parents ahead of children.
  auto at = std::upper_bound(bodies_.begin(), bodies_.end(), body.depth(),
                             [](int d, const Rigidbody* b) { return d < b->depth(); });
  bodies_.insert(at, &body);
}

// Leaves bodies_ and the tracker untouched, so AddBody must follow before the next step.
void PhysicsWorld::RemoveBodyKeepingContacts(Rigidbody& body) { world_->removeRigidBody(body.body()); }

void PhysicsWorld::RemoveBody(Rigidbody& body) {
  world_->removeRigidBody(body.body());
  tracker_.Forget(body.body());
  std::erase(bodies_, &body);
}

void PhysicsWorld::AddStatic(btCollisionObject* object, bool trigger) {
  // As Bullet does for static bodies: never "active", so their bounds are not refreshed.
  object->setActivationState(ISLAND_SLEEPING);
  world_->addCollisionObject(object, trigger ? collision::kTrigger : collision::kStatic,
                             trigger ? collision::kTriggerMask : collision::kStaticMask);
}

void PhysicsWorld::RemoveStatic(btCollisionObject* object) {
  world_->removeCollisionObject(object);
  tracker_.Forget(object);
}

void PhysicsWorld::FixedStep(float dt) {
  for (Rigidbody* b : bodies_) b->PushPoseIfMoved();
  auto begin = std::chrono::steady_clock::now();
  // With zero substeps Bullet advances by exactly one step of dt, with no time accumulator or
  // interpolation of its own.
  world_->stepSimulation(dt, 0, dt);
  bulletSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  ++steps_;
  // Parents must be written first: moving a parent carries its children along, and a child then
  // sets its own world pose. The other way round, the child would be shifted after remembering its
  // pose and look teleported at the next step.
  for (Rigidbody* b : bodies_) b->PullPose();
  CollectEnterEvents();
}

void PhysicsWorld::StepSimulationOnly(float dt) { world_->stepSimulation(dt, 0, dt); }

void PhysicsWorld::CollectEnterEvents() {
  std::vector<Candidate>& candidates = candidates_;
  std::vector<ContactTracker::Touch>& touching = touching_;
  candidates.clear();
  touching.clear();
  int count = dispatcher_->getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const btManifoldPoint* deepest = nullptr;
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& pt = m->getContactPoint(p);
      // Distance is negative when shapes overlap, so the smallest is the deepest: of 0.03, 0.005
      // and -0.02, the first is too far apart and the last wins.
      if (pt.getDistance() <= kTouchDistance && (!deepest || pt.getDistance() < deepest->getDistance()))
        deepest = &pt;
    }
    if (!deepest) continue;
    // The index is taken before the matching push_back, so it names the candidate added on the
    // next line.
    touching.push_back({m->getBody0(), m->getBody1(), candidates.size()});
    candidates.push_back({m->getBody0(), m->getBody1(), deepest});
  }
  for (size_t index : tracker_.Update(touching)) {
    const Candidate& c = candidates[index];
    GameObject* a = OwnerOf(c.a);
    GameObject* b = OwnerOf(c.b);
    if (!a || !b) continue;
    // The stored point still lies inside Bullet's manifold, so its values are copied now, before
    // another step can change it.
    events_.push_back({a, b, IsTrigger(c.a) || IsTrigger(c.b), ToGlm(c.point->getPositionWorldOnB()),
                       ToGlm(c.point->m_normalWorldOnB), c.point->getAppliedImpulse()});
  }
}

// Handlers may add or remove components, so the receivers are gathered as references first and
// checked again just before each call.
void PhysicsWorld::Deliver(GameObject* to, GameObject* other, const Event& e, const glm::vec3& normal) {
  ContactInfo info{other, e.point, normal, e.impulse};
  std::vector<Ref<Component>> receivers;
  for (const auto& c : to->components()) receivers.emplace_back(c.get());
  for (auto& r : receivers) {
    Component* c = r.get();
    if (!c || !c->live) continue;
    if (e.trigger) c->OnTriggerEnter(info);
    else c->OnCollisionEnter(info);
  }
}

void PhysicsWorld::DeliverEvents() {
  if (events_.empty()) return;
  // Taking the queue out first lets handlers cause new events without disturbing this loop; those
  // wait for the next delivery.
  std::vector<Event> events = std::move(events_);
  events_.clear();
  for (const Event& e : events) {
    // Both references are looked up again for each side, since a handler may have destroyed either
    // object. The second side gets the normal reversed.
    if (GameObject* a = e.a.get(); a && e.b.get()) Deliver(a, e.b.get(), e, e.normalOnB);
    if (GameObject* b = e.b.get(); b && e.a.get()) Deliver(b, e.a.get(), e, -e.normalOnB);
  }
}

}  // namespace engine
