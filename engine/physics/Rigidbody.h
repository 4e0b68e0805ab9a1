#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;
class btMotionState;

namespace engine {

class JointLink;

// A simulated body made of the colliders on its object and below it (down to the next body).
// Dynamic bodies write their pose to the transform after every physics step; a transform moved
// by game code teleports a dynamic body (velocities zeroed) or drives a kinematic one.
class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;
  void Load(FieldReader& r) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  float mass = 1.0f;           // kg
  float drag = 0.0f;           // linear damping, 0..1 per second
  float angularDrag = 0.05f;   // angular damping
  bool useGravity = true;  // false: gravity leaves this body alone
  glm::vec3 centerOfMass{0.0f};  // in the object's space

  // Whether the body is kinematic (moved by its transform).
  bool isKinematic() const { return kinematic_; }
  // Kinematic bodies are moved by their transform only; switching re-adds the body.
  void SetKinematic(bool value);
  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& v);
  glm::vec3 angularVelocity() const;
  void SetAngularVelocity(const glm::vec3& v);
  // Puts object and body at a pose now, velocities zeroed.
  void Teleport(const glm::vec3& position, const glm::quat& rotation);

  // Called after every teleport (vehicles reset their suspension).
  std::function<void()> onTeleport;
  // Called just before the body turns kinematic, while its simulated pose is still current
  // (vehicles pose their wheels from it: afterwards it is stale).
  std::function<void()> beforeKinematic;
  // Joints that hold this body, told when the body's physics goes away (joints call these).
  void AddJoint(JointLink* link);
  void RemoveJoint(JointLink* link);

  // Physics world use.
  btRigidBody* body() const { return body_.get(); }
  bool inWorld() const { return inWorld_; }
  int depth() const { return depth_; }
  // Before a step: follow a transform that game code moved.
  void PushPoseIfMoved();
  // After a step: write a dynamic body's pose to the transform.
  void PullPose();

 private:
  void Build();
  void ApplyMassProperties();
  void SetBodyPose(const glm::vec3& position, const glm::quat& rotation, bool resetVelocity);
  void RememberPose();

  std::unique_ptr<btMotionState> motion_;
  std::unique_ptr<btCompoundShape> compound_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::unique_ptr<btRigidBody> body_;
  std::vector<JointLink*> joints_;
  glm::vec3 lastPosition_{0.0f};
  glm::quat lastRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  bool kinematic_ = false;
  bool inWorld_ = false;
  int depth_ = 0;
};

}  // namespace engine
