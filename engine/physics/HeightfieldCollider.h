#pragma once
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// Terrain from a grid of heights (row by row, `columns` per row) spaced `cellSize` apart and
// centred on the object in X and Z; heights are object-space Y. Static only.
class HeightfieldCollider : public Collider {
 public:
  std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
  glm::vec3 ShapeOrigin() const override;
  bool concave() const override { return true; }

  int columns = 0;  // heights per row
  int rows = 0;  // rows of heights
  float cellSize = 1.0f;  // spacing in X and Z
  std::vector<float> heights;  // rows × columns values, row by row

 protected:
  void LoadShape(FieldReader& r) override;

 private:
  float minHeight_ = 0.0f;
  float maxHeight_ = 0.0f;
};

}  // namespace engine
