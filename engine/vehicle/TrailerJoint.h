#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/JointLink.h"

class btTypedConstraint;

namespace engine {

class Rigidbody;

// Hitches the Rigidbody of its object (the trailer) to another body (the truck) at one point:
// a ball joint, or a hinge about the vertical axis. The hitched pair does not collide.
class TrailerJoint : public Component, public JointLink {
 public:
  TrailerJoint();
  ~TrailerJoint() override;
  void Load(FieldReader& r) override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void BodyLeaving() override;

  std::string kind = "ball";      // "ball" | "hinge"
  glm::vec3 anchor{0.0f};         // hitch point in this object's space
  glm::vec3 connectedAnchor{0.0f};// the same point in the connected object's space
  // Whether the joint is in the physics world (both bodies present).
  bool attached() const { return inWorld_; }
  // The body hitched to (the truck), or null.
  Rigidbody* connectedBody() const { return connected_.get(); }
  // Distance, in metres, between the hitch point as the trailer has it and as the truck has it.
  float HitchGap() const;

 private:
  void Attach();
  void Detach();

  Ref<Rigidbody> own_;
  Ref<Rigidbody> connected_;
  Ref<GameObject> connectedObject_;
  std::unique_ptr<btTypedConstraint> constraint_;
  bool inWorld_ = false;
};

}  // namespace engine
