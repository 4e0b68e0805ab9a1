/*
 * Generates the unit shapes as lists of separate faces, handing corners to MeshData, which adds
 * the normals and indices. Corner order decides which way a face points, so swapping two corners
 * turns it inside out. The round shapes share one convention for the angle, and the wheel is a
 * cylinder turned on its side. Named maps a name to its shape with the default segment counts.
 */
#include "engine/render/MeshBuilder.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

using V = MeshData::Vertex;

// One face of a box: u x v points outwards, so the corners run counter-clockwise seen from outside.
void Face(MeshData& m, glm::vec3 c, glm::vec3 u, glm::vec3 v) {
  // c is the face's centre and u and v are half edges, so the corners lie at c plus or minus each.
  m.AddQuad({c - u - v, {0, 0}}, {c + u - v, {1, 0}}, {c + u + v, {1, 1}}, {c - u + v, {0, 1}});
}

// Point on the unit-diameter circle; the angle runs so that ring quads face outwards.
glm::vec3 Ring(float angle, float y, float radius = 0.5f) {
  return {radius * std::cos(angle), y, -radius * std::sin(angle)};
}

}  // namespace

MeshData MeshBuilder::Box() {
  MeshData m;
  const float h = 0.5f;
  // Here u x v = (0, 0, -h) x (0, h, 0) = (h*h, 0, 0), which points along +X as this side needs.
  Face(m, {h, 0, 0}, {0, 0, -h}, {0, h, 0});
  Face(m, {-h, 0, 0}, {0, 0, h}, {0, h, 0});
  Face(m, {0, h, 0}, {h, 0, 0}, {0, 0, -h});
  Face(m, {0, -h, 0}, {h, 0, 0}, {0, 0, h});
  Face(m, {0, 0, h}, {h, 0, 0}, {0, h, 0});
  Face(m, {0, 0, -h}, {-h, 0, 0}, {0, h, 0});
  return m;
}

MeshData MeshBuilder::Plane() {
  MeshData m;
  m.AddQuad({{-0.5f, 0, -0.5f}, {0, 0}}, {{-0.5f, 0, 0.5f}, {0, 1}}, {{0.5f, 0, 0.5f}, {1, 1}}, {{0.5f, 0, -0.5f}, {1, 0}});
  return m;
}

MeshData MeshBuilder::Cylinder(int segments) {
  MeshData m;
  const float step = glm::two_pi<float>() / segments;
  const V top{{0, 0.5f, 0}, {0.5f, 0.5f}}, bottom{{0, -0.5f, 0}, {0.5f, 0.5f}};
  for (int i = 0; i < segments; ++i) {
    // Both angles come from the index rather than a running sum, so a segment's end matches the
    // next one's start exactly. With 16 segments the step is 22.5 degrees.
    float a0 = i * step, a1 = (i + 1) * step;
    // The last segment ends at u = 1 instead of wrapping to 0, which would squeeze the whole
    // texture backwards into it.
    float u0 = float(i) / segments, u1 = float(i + 1) / segments;
    m.AddQuad({Ring(a0, -0.5f), {u0, 0}}, {Ring(a1, -0.5f), {u1, 0}}, {Ring(a1, 0.5f), {u1, 1}}, {Ring(a0, 0.5f), {u0, 1}});
    auto capUv = [](glm::vec3 p) { return glm::vec2(p.x + 0.5f, p.z + 0.5f); };
    glm::vec3 t0 = Ring(a0, 0.5f), t1 = Ring(a1, 0.5f), b0 = Ring(a0, -0.5f), b1 = Ring(a1, -0.5f);
    m.AddTriangle(top, {t0, capUv(t0)}, {t1, capUv(t1)});
    // b1 comes before b0, the reverse of the top cap, so that this cap faces down.
    m.AddTriangle(bottom, {b1, capUv(b1)}, {b0, capUv(b0)});
  }
  return m;
}

MeshData MeshBuilder::Cone(int segments) {
  MeshData m;
  const float step = glm::two_pi<float>() / segments;
  const V apex{{0, 0.5f, 0}, {0.5f, 1}}, bottom{{0, -0.5f, 0}, {0.5f, 0.5f}};
  for (int i = 0; i < segments; ++i) {
    glm::vec3 p0 = Ring(i * step, -0.5f), p1 = Ring((i + 1) * step, -0.5f);
    m.AddTriangle({p0, {float(i) / segments, 0}}, {p1, {float(i + 1) / segments, 0}}, apex);
    m.AddTriangle(bottom, {p1, {p1.x + 0.5f, p1.z + 0.5f}}, {p0, {p0.x + 0.5f, p0.z + 0.5f}});
  }
  return m;
}

MeshData MeshBuilder::Sphere(int rings, int segments) {
  MeshData m;
  // Ring 0 is the top pole (y = 0.5, v = 1) and the last ring the bottom pole (y = -0.5, v = 0).
  auto at = [&](int ring, int seg) {
    float phi = glm::pi<float>() * ring / rings;
    float theta = glm::two_pi<float>() * seg / segments;
    glm::vec3 p{0.5f * std::sin(phi) * std::cos(theta), 0.5f * std::cos(phi), -0.5f * std::sin(phi) * std::sin(theta)};
    return V{p, {float(seg) / segments, 1.0f - float(ring) / rings}};
  };
  // At the poles one edge of the quad shrinks to a point and one of its two triangles has no area;
  // AddQuad then takes the normal from the other.
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) m.AddQuad(at(r + 1, s), at(r + 1, s + 1), at(r, s + 1), at(r, s));
  return m;
}

MeshData MeshBuilder::Arrow() {
  MeshData m;
  // Outline in XZ, counter-clockwise seen from below; extruded over y -0.5..0.5.
  const std::vector<glm::vec2> outline = {{-0.2f, -0.5f}, {0.2f, -0.5f}, {0.2f, 0.05f}, {0.5f, 0.05f},
                                          {0.0f, 0.5f},   {-0.5f, 0.05f}, {-0.2f, 0.05f}};
  auto p = [](glm::vec2 q, float y) { return V{{q.x, y, q.y}, {q.x + 0.5f, q.y + 0.5f}}; };
  // The outline is concave where head meets shaft, so each cap is made of convex pieces: a quad
  // for the shaft and a triangle for the head.
  const glm::vec2 s0{-0.2f, -0.5f}, s1{0.2f, -0.5f}, s2{0.2f, 0.05f}, s3{-0.2f, 0.05f};
  const glm::vec2 h0{-0.5f, 0.05f}, h1{0.5f, 0.05f}, h2{0.0f, 0.5f};
  m.AddQuad(p(s0, -0.5f), p(s1, -0.5f), p(s2, -0.5f), p(s3, -0.5f));
  m.AddTriangle(p(h0, -0.5f), p(h1, -0.5f), p(h2, -0.5f));
  // The top cap lists the corners of the bottom one in reverse, so it faces up.
  m.AddQuad(p(s3, 0.5f), p(s2, 0.5f), p(s1, 0.5f), p(s0, 0.5f));
  m.AddTriangle(p(h2, 0.5f), p(h1, 0.5f), p(h0, 0.5f));
  for (size_t k = 0; k < outline.size(); ++k) {
    // The modulo closes the outline: point 6 is joined to point 0. The wall below starts from b,
    // not a, to face outwards.
    glm::vec2 a = outline[k], b = outline[(k + 1) % outline.size()];
    m.AddQuad(p(b, -0.5f), p(a, -0.5f), p(a, 0.5f), p(b, 0.5f));
  }
  return m;
}

MeshData MeshBuilder::Wheel(int segments) {
  MeshData m = Cylinder(segments);
  // A quarter turn about Z takes the axis from Y to X and keeps the winding.
  for (auto& v : m.vertices) {
    // (x, y, z) becomes (y, -x, z), so the top cap's centre (0, 0.5, 0) moves to (0.5, 0, 0). The
    // normals were fixed when the faces were added and must turn alike.
    v.position = {v.position.y, -v.position.x, v.position.z};
    v.normal = {v.normal.y, -v.normal.x, v.normal.z};
  }
  return m;
}

MeshData MeshBuilder::Heightfield(const std::vector<float>& heights, int cols, int rows) {
  MeshData m;
  // Fewer than two columns or rows would divide by zero below, and too few heights would be read
  // past their end; both give an empty mesh. Surplus heights are ignored.
  if (cols < 2 || rows < 2 || heights.size() < size_t(cols) * rows) return m;
  auto at = [&](int r, int c) {
    // With 3 columns, x takes the values -0.5, 0 and 0.5.
    float x = float(c) / (cols - 1) - 0.5f, z = float(r) / (rows - 1) - 0.5f;
    return V{{x, heights[size_t(r) * cols + c], z}, {x + 0.5f, z + 0.5f}};
  };
  // Two faceted triangles per cell: flat like the rest of the world.
  for (int r = 0; r + 1 < rows; ++r)
    for (int c = 0; c + 1 < cols; ++c) {
      m.AddTriangle(at(r, c), at(r + 1, c), at(r + 1, c + 1));
      m.AddTriangle(at(r, c), at(r + 1, c + 1), at(r, c + 1));
    }
  return m;
}

// Keep this list in step with Named: MeshLibrary::Get asks here first, then caches whatever Named
// returns, which is an empty mesh for a name it lacks.
bool MeshBuilder::IsBuiltIn(const std::string& n) {
  return n == "box" || n == "plane" || n == "cylinder" || n == "cone" || n == "sphere" || n == "arrow" || n == "wheel";
}

MeshData MeshBuilder::Named(const std::string& n) {
  if (n == "box") return Box();
  if (n == "plane") return Plane();
  if (n == "cylinder") return Cylinder();
  if (n == "cone") return Cone();
  if (n == "sphere") return Sphere();
  if (n == "arrow") return Arrow();
  if (n == "wheel") return Wheel();
  return {};
}

}  // namespace engine
