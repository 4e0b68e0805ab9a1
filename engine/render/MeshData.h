#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// Geometry on the CPU side: positions, texture coordinates and face normals, indexed triangles
// (counter-clockwise seen from outside). Faces never share vertices, so every triangle is lit
// evenly: the flat, low-poly look.
struct MeshData {
  struct Vertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
  };
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;

  // Axis-aligned bounds of the positions (zero when empty).
  glm::vec3 boundsMin() const;
  glm::vec3 boundsMax() const;
  // Add a face; its vertices get the face's normal (from its larger triangle when degenerate).
  void AddQuad(Vertex a, Vertex b, Vertex c, Vertex d);
  void AddTriangle(Vertex a, Vertex b, Vertex c);
};

}  // namespace engine
