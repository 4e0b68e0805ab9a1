/*
 * Appends faces to a mesh, giving every corner the normal of its face, and measures the bounds of
 * the result. Both kinds of face add their own vertices and index them from the current vertex
 * count.
 */
#include "engine/render/MeshData.h"

namespace engine {

glm::vec3 MeshData::boundsMin() const {
  if (vertices.empty()) return glm::vec3(0.0f);
  // Starting from a real vertex matters: starting from zero would stretch the bounds of an
  // off-centre mesh to the origin.
  glm::vec3 m = vertices[0].position;
  for (const auto& v : vertices) m = glm::min(m, v.position);
  return m;
}

glm::vec3 MeshData::boundsMax() const {
  if (vertices.empty()) return glm::vec3(0.0f);
  glm::vec3 m = vertices[0].position;
  for (const auto& v : vertices) m = glm::max(m, v.position);
  return m;
}

namespace {
glm::vec3 FaceNormal(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
  // Each cross product is as long as twice its triangle's area, so the longer one is the more
  // reliable direction.
  glm::vec3 n1 = glm::cross(b - a, c - a), n2 = glm::cross(c - a, d - a);
  glm::vec3 n = glm::dot(n1, n1) >= glm::dot(n2, n2) ? n1 : n2;
  float len = glm::length(n);
  // A face without area gets an upward normal instead of a division by zero.
  return len > 1e-12f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
}
}  // namespace

void MeshData::AddQuad(Vertex a, Vertex b, Vertex c, Vertex d) {
  a.normal = b.normal = c.normal = d.normal = FaceNormal(a.position, b.position, c.position, d.position);
  // Must be read before the insert; with 4 vertices present the indices become 4, 5, 6 and 4, 6,
  // 7.
  auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c, d});
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void MeshData::AddTriangle(Vertex a, Vertex b, Vertex c) {
  a.normal = b.normal = c.normal = FaceNormal(a.position, b.position, c.position, c.position);
  auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c});
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

}  // namespace engine
