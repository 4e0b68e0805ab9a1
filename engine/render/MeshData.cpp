#include "engine/render/MeshData.h"

namespace engine {

glm::vec3 MeshData::boundsMin() const {
  if (vertices.empty()) return glm::vec3(0.0f);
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

void MeshData::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
  auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c, d});
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void MeshData::AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
  auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c});
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

}  // namespace engine
