/*
 * Ties two rigid bodies together with a Bullet constraint that exists only while both are in the
 * physics world. OnEnable finds the bodies and registers the joint with each; BodyLeaving drops
 * the constraint, and FixedUpdate keeps trying Attach until it succeeds again. Attach and Detach
 * both go by inWorld_, so repeated calls do nothing.
 */
#include "engine/vehicle/TrailerJoint.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

TrailerJoint::TrailerJoint() = default;

TrailerJoint::~TrailerJoint() { Detach(); }

void TrailerJoint::Load(FieldReader& r) {
  kind = r.String("kind", kind);
  if (kind != "ball" && kind != "hinge") r.Fail("kind", "expected \"ball\" or \"hinge\"");
  anchor = r.Vec3("anchor", anchor);
  connectedAnchor = r.Vec3("connectedAnchor", connectedAnchor);
  connectedObject_ = r.Object("connectedBody");
  if (!connectedObject_) r.Fail("connectedBody", "missing");
}

void TrailerJoint::OnEnable() {
  own_ = gameObject()->GetComponent<Rigidbody>();
  GameObject* other = connectedObject_.get();
  connected_ = other ? other->GetComponent<Rigidbody>() : nullptr;
  if (!own_ || !connected_) {
    Log::Error("TrailerJoint on '" + gameObject()->name + "' needs a Rigidbody here and on the connected object");
    return;
  }
  own_->AddJoint(this);
  connected_->AddJoint(this);
  Attach();
}

void TrailerJoint::OnDisable() {
  Detach();
  if (Rigidbody* b = own_.get()) b->RemoveJoint(this);
  if (Rigidbody* b = connected_.get()) b->RemoveJoint(this);
}

// Comes back once both bodies are in the world again.
void TrailerJoint::FixedUpdate() {
  if (!inWorld_) Attach();
}

float TrailerJoint::HitchGap() const {
  GameObject* other = connectedObject_.get();
  if (!other) return 0.0f;
  // Zero means the two anchors coincide, but it is also returned when the connected object is
  // gone.
  return glm::distance(transform().TransformPoint(anchor), other->transform().TransformPoint(connectedAnchor));
}

void TrailerJoint::BodyLeaving() { Detach(); }

void TrailerJoint::Attach() {
  Rigidbody* a = own_.get();
  Rigidbody* b = connected_.get();
  if (inWorld_ || !a || !b || !a->inWorld() || !b->inWorld()) return;
  // Bullet measures pivots from the centre of mass, so an anchor at z = -4 on a body whose centre
  // is at z = -1 becomes -3.
  btVector3 pivotA = ToBt(anchor - a->centerOfMass);
  btVector3 pivotB = ToBt(connectedAnchor - b->centerOfMass);
  if (kind == "hinge") {
    // Given in each body's own frame, so the hinge turns about the bodies' local Y and tilts with
    // them.
    btVector3 up(0, 1, 0);
    constraint_ = std::make_unique<btHingeConstraint>(*a->body(), *b->body(), pivotA, pivotB, up, up);
  } else {
    constraint_ = std::make_unique<btPoint2PointConstraint>(*a->body(), *b->body(), pivotA, pivotB);
  }
  PhysicsWorld::Get().dynamicsWorld().addConstraint(constraint_.get(), true);
  inWorld_ = true;
}

void TrailerJoint::Detach() {
  if (!inWorld_) return;
  // The world holds only a raw pointer, so the constraint must leave it before being freed; with
  // no world left, it is just freed.
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->dynamicsWorld().removeConstraint(constraint_.get());
  constraint_.reset();
  inWorld_ = false;
}

}  // namespace engine
