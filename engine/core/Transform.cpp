/*
 * Stores only local position, rotation and scale, and works out world values on each read by
 * recursing up through the parents. Moving a parent therefore moves its whole subtree with nothing
 * to refresh. The world setters go the other way: they convert the given value through the parent
 * and write the local field. SetParent and DetachAll keep both ends of a link in step, parent_ and
 * the parent's children_ list. The two free functions give the Euler accessors one shared rotation
 * order.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {

// The rightmost factor acts first, so a vector is rolled about Z, then pitched about X, then
// turned about Y, all on fixed axes.
glm::quat EulerToQuat(const glm::vec3& degrees) {
  glm::vec3 r = glm::radians(degrees);
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

// Angles come back in 0..360 with pitch limited to a quarter turn either way, so the numbers may
// differ from those put in: (100, 0, 0) reads back as (80, 180, 180), the same rotation.
glm::vec3 QuatToEuler(const glm::quat& q) {
  // Inverse of Y*X*Z: read the rotation matrix.
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  float sx = -m[2][1];
  // Rounding can push the value just past 1, where asin would return NaN.
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down, yaw and roll turn about the same axis and only their
    // combination can be read. Yaw takes all of it: (90, 50, 20) reads back as about (90, 30, 0).
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
  for (int i = 0; i < 3; ++i)
    if (deg[i] < 0.0f) deg[i] += 360.0f;
  return deg;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// The first child with a matching name wins at each level, with no return to a later sibling of
// that name. An empty path gives this transform, a missing name gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : current->children_)
      if (c->owner_->name == part) {
        next = c;
        break;
      }
    current = next;
    // Without the npos check, slash + 1 would wrap to 0 and the last name would be searched for
    // again below its own match.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // IsChildOf counts the transform itself, so this also refuses parenting to itself. A cycle would
  // make the world getters recurse forever.
  if (parent == parent_ || (parent && parent->IsChildOf(this))) return;
  // The world pose has to be read before parent_ changes, since these getters walk the old chain.
  glm::vec3 pos = position();
  glm::quat rot = rotation();
  glm::vec3 scale = lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    // A world scale of 2 under a parent scale of 4 becomes 0.5 locally. The floor avoids dividing
    // by a parent scale of zero.
    localScale = scale / glm::max(ps, glm::vec3(1e-6f));
  }
}

glm::quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
  // World is parent times local, so the local rotation is the parent's inverse times world.
  localRotation = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
}

glm::vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale : localScale;
}

glm::mat4 Transform::localToWorldMatrix() const {
  // Scale applies first, then rotation, then translation, so a transform's own scale never
  // stretches its own offset; the parent's does. A child at x = 1 under an unrotated parent at x =
  // 10 with scale 2 lands at x = 12.
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                    glm::scale(glm::mat4(1.0f), localScale);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

glm::vec3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

// Needs nonzero scales up the whole chain, because a flattened matrix has no inverse.
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { localRotation = EulerToQuat(d); }
glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(EulerToQuat(d)); }
// Multiplying on the right turns about the transform's own axes; on the left it would turn about
// the parent's.
void Transform::Rotate(const glm::vec3& degrees) { localRotation = localRotation * EulerToQuat(degrees); }

// The children survive as roots and keep their local values, which from then on are read as world
// values.
void Transform::DetachAll() {
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
  }
  for (Transform* c : children_) c->parent_ = nullptr;
  children_.clear();
}

}  // namespace engine
