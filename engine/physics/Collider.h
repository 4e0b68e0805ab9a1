#pragma once
#include <memory>

#include <btBulletCollisionCommon.h>
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Rigidbody;

// A collision shape on an object. On an object with a Rigidbody (or below one) it is part of that
// body; otherwise it is static geometry, or a trigger when `isTrigger` is set. Static colliders
// and triggers take their pose when enabled and stay put unless SyncPose() is called.
class Collider : public Component {
 public:
  ~Collider() override;
  // Reads isTrigger and center, then the shape's own fields (LoadShape).
  void Load(FieldReader& r) final;
  void OnEnable() override;
  void OnDisable() override;

  // The shape in the collider's own space with the object's scale applied.
  virtual std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const = 0;
  // Where the shape's origin sits in the object's unscaled space (the centre offset).
  virtual glm::vec3 ShapeOrigin() const { return center; }
  // Concave shapes (triangle meshes, heightfields) can only be static.
  virtual bool concave() const { return false; }

  // The body this collider belongs to: a Rigidbody on this object or the nearest ancestor.
  // Triggers never belong to a body.
  Rigidbody* attachedRigidbody() const;
  // The standalone collision object of a static collider or trigger; null otherwise.
  btCollisionObject* collisionObject() const { return object_.get(); }
  // Moves a standalone collider to where its transform now is.
  void SyncPose();

  bool isTrigger = false;  // reports enter events and stops nothing
  glm::vec3 center{0.0f};  // the shape's offset in the object's space

 protected:
  virtual void LoadShape(FieldReader& r) = 0;

 private:
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;
  bool inWorld_ = false;
};

}  // namespace engine
