/*
 * Builds a Bullet body from the colliders under an object and keeps its pose and the transform in
 * step. Bullet places a body by its centre of mass while the transform gives the object's origin,
 * so poses are shifted by centerOfMass in both directions. The last synchronised pose is
 * remembered; a transform that differs from it before a step was moved from outside. The Bullet
 * objects are built on first enable, survive disabling, and are released in OnDestroy.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/JointLink.h"
#include "engine/physics/PhysicsMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

constexpr float kMovedDistance = 1e-4f;
constexpr double kMovedAngle = 1e-5;  // radians

// Rounding in the hierarchy's matrices is no move; a unit quaternion's dot with itself is not
// exactly 1 in floats, so compare angles in doubles.
bool Moved(const glm::vec3& p, const glm::quat& q, const glm::vec3& lastP, const glm::quat& lastQ) {
  if (p == lastP && q == lastQ) return false;
  if (glm::length(p - lastP) > kMovedDistance) return true;
  double dot = 0.0, nq = 0.0, nl = 0.0;
  for (int i = 0; i < 4; ++i) {
    dot += static_cast<double>(q[i]) * lastQ[i];
    nq += static_cast<double>(q[i]) * q[i];
    nl += static_cast<double>(lastQ[i]) * lastQ[i];
  }
  // Dividing by both lengths cancels rounding in the quaternions, abs treats q and -q as the same
  // rotation, and min keeps acos within its domain. A turn of 1e-5 radians gives a cosine of about
  // 1 - 1.25e-11, which a float would round to 1.
  double c = std::min(1.0, std::abs(dot) / std::sqrt(nq * nl));
  return 2.0 * std::acos(c) > kMovedAngle;
}

// Colliders that make up a body: on its object and below, stopping at other bodies and triggers.
void CollectColliders(GameObject* o, bool isRoot, std::vector<Collider*>& out) {
  if (!o->activeInHierarchy()) return;
  // The starting object carries the Rigidbody being built, so only objects below it end the
  // search.
  if (!isRoot && o->GetComponent<Rigidbody>()) return;
  for (Collider* c : o->GetComponents<Collider>())
    if (c->enabled() && !c->isTrigger) out.push_back(c);
  for (Transform* child : o->transform().children()) CollectColliders(child->gameObject(), false, out);
}

// A root has depth 0 and its child 1; PhysicsWorld sorts bodies by this.
int DepthOf(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

}  // namespace

Rigidbody::Rigidbody() = default;

// Covers a body destroyed while still in the world; during shutdown the world may already be gone.
Rigidbody::~Rigidbody() {
  if (inWorld_)
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->RemoveBody(*this);
}

void Rigidbody::Load(FieldReader& r) {
  mass = r.Float("mass", mass);
  // Written as a negated test so that NaN is refused as well.
  if (!(mass > 0.0f)) r.Fail("mass", "must be above 0");
  drag = r.Float("drag", drag);
  angularDrag = r.Float("angularDrag", angularDrag);
  useGravity = r.Bool("useGravity", useGravity);
  centerOfMass = r.Vec3("centerOfMass", centerOfMass);
  kinematic_ = r.Bool("isKinematic", kinematic_);
}

// Called only while body_ is null, so colliders added, resized or moved afterwards do not change
// an existing body.
void Rigidbody::Build() {
  compound_ = std::make_unique<btCompoundShape>();
  shapes_.clear();
  std::vector<Collider*> colliders;
  CollectColliders(gameObject(), true, colliders);
  glm::vec3 bodyPos = transform().position();
  glm::quat inv = glm::inverse(transform().rotation());
  for (Collider* c : colliders) {
    if (c->concave()) {
      Log::Error("Rigidbody on '" + gameObject()->name + "': collider on '" + c->gameObject()->name +
                 "' is concave and cannot move; left out");
      continue;
    }
    Transform& ct = c->transform();
    glm::vec3 scale = ct.lossyScale();
    glm::vec3 origin = ct.TransformPoint(c->ShapeOrigin());
    // Turns the world offset into the body's frame, then measures it from the centre of mass.
    // Unrotated, with the shape at y 3, the body at y 1 and centerOfMass.y 0.5, the child sits at
    // 1.5.
    glm::vec3 local = inv * (origin - bodyPos) - centerOfMass;
    glm::quat rot = glm::normalize(inv * ct.rotation());
    // Mirrored objects have negative scale, while the shape needs positive sizes.
    auto shape = c->CreateShape(glm::abs(scale));
    compound_->addChildShape(ToBt(local, rot), shape.get());
    // The compound holds only raw pointers to its children; shapes_ owns them and must outlive it.
    shapes_.push_back(std::move(shape));
  }
  if (shapes_.empty()) {  // a body needs some extent for its inertia
    shapes_.push_back(std::make_unique<btSphereShape>(0.1f));
    compound_->addChildShape(ToBt(-centerOfMass, glm::quat(1, 0, 0, 0)), shapes_.back().get());
  }
  motion_ = std::make_unique<btDefaultMotionState>();
  btRigidBody::btRigidBodyConstructionInfo info(mass, motion_.get(), compound_.get());
  body_ = std::make_unique<btRigidBody>(info);
  // The cast fixes the pointer type that PhysicsWorld converts back to when it looks up the owner.
  body_->setUserPointer(static_cast<Component*>(this));
  // Vehicles and parked trucks must never fall asleep.
  body_->setActivationState(DISABLE_DEACTIVATION);
}

// Call this with the body outside the world. Bullet sorts bodies into static and moving when they
// are added, and the AddBody that follows also applies world gravity to dynamic bodies that allow
// it.
void Rigidbody::ApplyMassProperties() {
  int flags = body_->getCollisionFlags();
  if (kinematic_) {
    body_->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Zero mass gives zero inverse mass, so forces and contacts cannot push the body.
    body_->setMassProps(0.0f, btVector3(0, 0, 0));
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
  } else {
    body_->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    btVector3 inertia(0, 0, 0);
    compound_->calculateLocalInertia(mass, inertia);
    body_->setMassProps(mass, inertia);
  }
  body_->setDamping(drag, angularDrag);
  if (useGravity) {
    body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  } else {
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // The flag only stops the world from assigning gravity; a value assigned earlier has to be
    // cleared too.
    body_->setGravity(btVector3(0, 0, 0));
  }
  body_->updateInertiaTensor();
  body_->setActivationState(DISABLE_DEACTIVATION);
}

// Depth, mass and pose are set before AddBody, which sorts by depth and takes the body as it
// stands. After a disable the existing body is reused and starts again at rest.
void Rigidbody::OnEnable() {
  if (!body_) Build();
  depth_ = DepthOf(transform());
  ApplyMassProperties();
  SetBodyPose(transform().position(), transform().rotation(), true);
  RememberPose();
  PhysicsWorld::Get().AddBody(*this);
  inWorld_ = true;
}

void Rigidbody::OnDisable() {
  if (!inWorld_) return;
  // Iterates over a copy because a link may call RemoveJoint from BodyLeaving and change joints_.
  // This runs before the removal so constraints go while the body is still in the world.
  for (JointLink* j : std::vector<JointLink*>(joints_)) j->BodyLeaving();
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->RemoveBody(*this);
  inWorld_ = false;
}

// The body goes first because it points at the compound and motion state, and the compound goes
// before its child shapes.
void Rigidbody::OnDestroy() {
  joints_.clear();
  body_.reset();
  compound_.reset();
  shapes_.clear();
  motion_.reset();
}

void Rigidbody::SetKinematic(bool value) {
  if (kinematic_ == value) return;
  // The callback runs before any state changes, so it still sees a dynamic body.
  if (value && beforeKinematic) beforeKinematic();
  kinematic_ = value;
  // Without a body only the flag is stored; OnEnable applies it later.
  if (!body_) return;
  PhysicsWorld* w = inWorld_ ? PhysicsWorld::Current() : nullptr;
  // Bullet needs the body out of the world while its mass and flags change.
  if (w) w->RemoveBodyKeepingContacts(*this);
  ApplyMassProperties();
  SetBodyPose(transform().position(), transform().rotation(), false);
  RememberPose();
  if (w) w->AddBody(*this);
}

glm::vec3 Rigidbody::velocity() const { return body_ ? ToGlm(body_->getLinearVelocity()) : glm::vec3(0.0f); }
// Ignored for kinematic bodies, whose motion comes from the transform, and before the body is
// built.
void Rigidbody::SetVelocity(const glm::vec3& v) {
  if (body_ && !kinematic_) body_->setLinearVelocity(ToBt(v));
}
glm::vec3 Rigidbody::angularVelocity() const {
  return body_ ? ToGlm(body_->getAngularVelocity()) : glm::vec3(0.0f);
}
void Rigidbody::SetAngularVelocity(const glm::vec3& v) {
  if (body_ && !kinematic_) body_->setAngularVelocity(ToBt(v));
}

void Rigidbody::Teleport(const glm::vec3& position, const glm::quat& rotation) {
  transform().SetPosition(position);
  transform().SetRotation(rotation);
  if (!body_) return;
  SetBodyPose(position, rotation, true);
  // Without this the next PushPoseIfMoved would see a moved transform and teleport the body again.
  RememberPose();
  if (onTeleport) onTeleport();
}

void Rigidbody::AddJoint(JointLink* link) {
  if (std::find(joints_.begin(), joints_.end(), link) == joints_.end()) joints_.push_back(link);
}
void Rigidbody::RemoveJoint(JointLink* link) { std::erase(joints_, link); }

void Rigidbody::SetBodyPose(const glm::vec3& position, const glm::quat& rotation, bool resetVelocity) {
  // With position y 1, centerOfMass.y -0.5 and no rotation, the body is placed at y 0.5.
  btTransform t = ToBt(position + rotation * centerOfMass, rotation);
  body_->setWorldTransform(t);
  // The interpolation pose and motion state are set as well, so neither can bring the old pose
  // back.
  body_->setInterpolationWorldTransform(t);
  motion_->setWorldTransform(t);
  if (resetVelocity) {
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setInterpolationLinearVelocity(btVector3(0, 0, 0));
    body_->setInterpolationAngularVelocity(btVector3(0, 0, 0));
    body_->clearForces();
  }
}

// Reads the pose back from the transform, so rounding in the hierarchy is already in the value
// compared later.
void Rigidbody::RememberPose() {
  lastPosition_ = transform().position();
  lastRotation_ = transform().rotation();
}

void Rigidbody::PushPoseIfMoved() {
  glm::vec3 p = transform().position();
  glm::quat q = transform().rotation();
  if (!Moved(p, q, lastPosition_, lastRotation_)) return;
  if (kinematic_) {
    // Kinematic bodies read their pose from the motion state during the step.
    motion_->setWorldTransform(ToBt(p + q * centerOfMass, q));
  } else {
    // Velocities are dropped because the jump was not simulated motion.
    SetBodyPose(p, q, true);
    if (onTeleport) onTeleport();
  }
  lastPosition_ = p;
  lastRotation_ = q;
}

void Rigidbody::PullPose() {
  if (kinematic_) return;
  const btTransform& t = body_->getWorldTransform();
  glm::quat q = glm::normalize(ToGlm(t.getRotation()));
  // Reverses the shift made in SetBodyPose, using the normalised rotation so drift does not reach
  // the transform.
  glm::vec3 p = ToGlm(t.getOrigin()) - q * centerOfMass;
  transform().SetPosition(p);
  transform().SetRotation(q);
  RememberPose();
}

}  // namespace engine
