#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// Geometry on the CPU side: positions with texture coordinates, indexed triangles (counter-
// clockwise seen from outside). Lighting derives flat face normals on the GPU, so vertices carry
// no normal.
struct MeshData {
  struct Vertex {
    glm::vec3 position;
    glm::vec2 uv;
  };
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;

  // Axis-aligned bounds of the positions (zero when empty).
  glm::vec3 boundsMin() const;
  glm::vec3 boundsMax() const;
  void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
  void AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
};

}  // namespace engine
