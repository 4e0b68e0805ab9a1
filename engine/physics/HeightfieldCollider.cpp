/*
 * Reads a grid of heights and turns it into a Bullet terrain shape. LoadShape records the lowest
 * and highest value, which CreateShape hands to Bullet and ShapeOrigin uses to undo Bullet's
 * vertical centring, so changing the heights later means updating that range too.
 */
#include "engine/physics/HeightfieldCollider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/physics/PhysicsMath.h"

namespace engine {
namespace {

// Keeps the heights alive for the shape that reads them in place.
struct HeightStore {
  std::vector<float> data;
};

// HeightStore comes first among the bases so the vector exists before the terrain shape takes its
// pointer, and is destroyed after it.
class OwnedHeightfield : private HeightStore, public btHeightfieldTerrainShape {
 public:
  OwnedHeightfield(int columns, int rows, std::vector<float> heights, float minH, float maxH)
      : HeightStore{std::move(heights)}, btHeightfieldTerrainShape(columns, rows, data.data(), minH, maxH, 1, false) {}
};

}  // namespace

void HeightfieldCollider::LoadShape(FieldReader& r) {
  columns = r.Int("columns", columns);
  rows = r.Int("rows", rows);
  cellSize = r.Float("cellSize", cellSize);
  heights = r.FloatArray("heights");
  if (columns < 2) r.Fail("columns", "at least 2");
  if (rows < 2) r.Fail("rows", "at least 2");
  if (!(cellSize > 0.0f)) r.Fail("cellSize", "must be above 0");
  if (heights.size() != static_cast<size_t>(columns) * static_cast<size_t>(rows))
    r.Fail("heights", "expected columns x rows = " + std::to_string(columns * rows) + " values");
  auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
  minHeight_ = *lo;
  maxHeight_ = *hi;
}

// Bullet centres a heightfield on the middle of its height range, so the shape sits that much up.
glm::vec3 HeightfieldCollider::ShapeOrigin() const {
  // Heights from 2 to 10 put the origin 6 above center.
  return center + glm::vec3(0.0f, 0.5f * (minHeight_ + maxHeight_), 0.0f);
}

std::unique_ptr<btCollisionShape> HeightfieldCollider::CreateShape(const glm::vec3& scale) const {
  auto shape = std::make_unique<OwnedHeightfield>(columns, rows, heights, minHeight_, maxHeight_);
  // The grid is built with unit spacing, so cellSize enters here: cellSize 2 with scale.x 3 puts
  // columns 6 apart.
  shape->setLocalScaling(btVector3(cellSize * scale.x, scale.y, cellSize * scale.z));
  return shape;
}

}  // namespace engine
