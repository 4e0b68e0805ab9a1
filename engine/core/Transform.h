#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// Position, rotation and scale of a game object relative to its parent.
class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  // The object this transform belongs to.
  GameObject* gameObject() const { return owner_; }
  // The parent, or null at a scene root.
  Transform* parent() const { return parent_; }
  // Direct children in order.
  const std::vector<Transform*>& children() const { return children_; }
  // Number of direct children.
  int childCount() const { return static_cast<int>(children_.size()); }
  // The child at index, or null outside the range.
  Transform* GetChild(int index) const;
  // Finds a descendant by a slash-separated path of names ("Panel/Button").
  Transform* Find(std::string_view path) const;
  // Re-parents; keeps the world pose when worldPositionStays is true.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  // Whether ancestor is this transform or above it.
  bool IsChildOf(const Transform* ancestor) const;

  glm::vec3 localPosition{0.0f};  // relative to the parent
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};  // relative to the parent
  glm::vec3 localScale{1.0f};  // relative to the parent

  // The world position, and setting it (the local one follows).
  glm::vec3 position() const;
  void SetPosition(const glm::vec3& world);
  // The world rotation, and setting it.
  glm::quat rotation() const;
  void SetRotation(const glm::quat& world);
  // Euler angles in degrees (X pitch, Y yaw, Z roll), applied Y then X then Z.
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  // The same in world space.
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  // The world scale, approximate under rotated non-uniform parents.
  glm::vec3 lossyScale() const;
  // Turns by Euler angles in local space.
  void Rotate(const glm::vec3& degrees);

  // World directions of the local +Z, +X and +Y axes.
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  // Local space to world space.
  glm::mat4 localToWorldMatrix() const;
  // A local point in world space.
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  // A world point in local space.
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

  // Engine use: detaches from parent and children when the owner dies.
  void DetachAll();

 private:
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

// Converts between degrees (Y-X-Z order) and quaternions the same way everywhere.
glm::quat EulerToQuat(const glm::vec3& degrees);
// Degrees of a rotation, in the order above.
glm::vec3 QuatToEuler(const glm::quat& q);

}  // namespace engine
