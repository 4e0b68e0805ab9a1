/*
 * Reads vertices and optional triangle indices, then builds either a convex hull or a static
 * triangle mesh with the scale baked into the points. LoadShape checks the data that CreateShape
 * relies on.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/FieldReader.h"
#include "engine/physics/PhysicsMath.h"

namespace engine {
namespace {

// Holds the triangles for as long as the shape that reads them lives.
struct TriangleStore {
  std::unique_ptr<btTriangleMesh> triangles = std::make_unique<btTriangleMesh>();
};

// TriangleStore is the first base because the mesh shape reads the triangles during construction
// and keeps pointing at them; as a base it also outlives the shape part.
class TriangleMeshShape : private TriangleStore, public btBvhTriangleMeshShape {
 public:
  explicit TriangleMeshShape(std::unique_ptr<btTriangleMesh> mesh)
      : TriangleStore{std::move(mesh)}, btBvhTriangleMeshShape(triangles.get(), true) {}
};

}  // namespace

void MeshCollider::LoadShape(FieldReader& r) {
  convex = r.Bool("convex", convex);
  std::vector<float> flat = r.FloatArray("vertices");
  if (flat.size() % 3 != 0) r.Fail("vertices", "expected x, y, z triples");
  vertices.clear();
  for (size_t i = 0; i + 2 < flat.size(); i += 3) vertices.push_back({flat[i], flat[i + 1], flat[i + 2]});
  indices = r.IntArray("indices");
  if (convex) {
    if (vertices.size() < 4) r.Fail("vertices", "a convex hull needs at least 4 points");
    if (!indices.empty()) r.Fail("indices", "not used by a convex collider");
    return;
  }
  if (indices.empty() || indices.size() % 3 != 0) r.Fail("indices", "expected whole triangles");
  // CreateShape indexes vertices without checks, so the range is enforced here: with 4 vertices, 0
  // to 3 are valid.
  for (size_t i = 0; i < indices.size(); ++i)
    if (indices[i] < 0 || static_cast<size_t>(indices[i]) >= vertices.size())
      r.Fail("indices[" + std::to_string(i) + "]", "no such vertex");
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const glm::vec3& scale) const {
  if (convex) {
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false skips the bounds update for each point; recalcLocalAabb then does it once, and
    // without it the hull would keep outdated bounds.
    for (const glm::vec3& v : vertices) hull->addPoint(ToBt(v * scale), false);
    hull->recalcLocalAabb();
    return hull;
  }
  auto mesh = std::make_unique<btTriangleMesh>();
  for (size_t i = 0; i + 2 < indices.size(); i += 3)
    mesh->addTriangle(ToBt(vertices[static_cast<size_t>(indices[i])] * scale),
                      ToBt(vertices[static_cast<size_t>(indices[i + 1])] * scale),
                      ToBt(vertices[static_cast<size_t>(indices[i + 2])] * scale));
  return std::make_unique<TriangleMeshShape>(std::move(mesh));
}

}  // namespace engine
