#pragma once
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A shape from vertices: the convex hull of the points (`convex`, usable on bodies), or the
// triangles given by `indices` (static geometry only).
class MeshCollider : public Collider {
 public:
  std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
  bool concave() const override { return !convex; }

  std::vector<glm::vec3> vertices;  // object space
  std::vector<int> indices;  // three per triangle
  bool convex = false;  // hull of the vertices instead of the triangles

 protected:
  void LoadShape(FieldReader& r) override;
};

}  // namespace engine
