/*
 * Puts a static collision object into the physics world for a collider that no Rigidbody claims.
 * OnEnable builds shape and object on first use, poses them through SyncPose and adds them; later
 * enables reuse both. inWorld_ records whether the object is registered, and both OnDisable and
 * the destructor check it before removal.
 */
#include "engine/physics/Collider.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
  if (inWorld_)
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->RemoveStatic(object_.get());
}

void Collider::Load(FieldReader& r) {
  isTrigger = r.Bool("isTrigger", isTrigger);
  center = r.Vec3("center", center);
  LoadShape(r);
}

Rigidbody* Collider::attachedRigidbody() const {
  // Triggers count as unattached, so they get their own object even below a body.
  if (isTrigger) return nullptr;
  // Starts at the collider's own object and climbs, so the nearest body wins.
  for (Transform* t = &transform(); t; t = t->parent())
    if (Rigidbody* b = t->gameObject()->GetComponent<Rigidbody>()) return b;
  return nullptr;
}

void Collider::OnEnable() {
  if (attachedRigidbody()) return;  // part of the body's compound shape
  if (!object_) {
    shape_ = CreateShape(glm::abs(transform().lossyScale()));
    object_ = std::make_unique<btCollisionObject>();
    object_->setCollisionShape(shape_.get());
    // Stored as Component*, so code reading the void pointer must cast back to exactly that type.
    object_->setUserPointer(static_cast<Component*>(this));
    if (isTrigger)
      object_->setCollisionFlags(object_->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    object_->setCollisionFlags(object_->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
  }
  SyncPose();
  PhysicsWorld::Get().AddStatic(object_.get(), isTrigger);
  inWorld_ = true;
}

void Collider::OnDisable() {
  if (!inWorld_) return;
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->RemoveStatic(object_.get());
  inWorld_ = false;
}

void Collider::SyncPose() {
  if (!object_) return;
  glm::quat rot = transform().rotation();
  glm::vec3 origin = transform().TransformPoint(ShapeOrigin());
  object_->setWorldTransform(ToBt(origin, rot));
  if (inWorld_)
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->dynamicsWorld().updateSingleAabb(object_.get());
}

}  // namespace engine
