/*
 * Checks generated meshes by geometry: bounding boxes, enclosed volume, normals and winding are
 * computed from the vertices and indices and compared with closed formulas. The signed volume ties
 * these together, since an inward face shifts it away from the expected figure. The last test
 * covers the library that hands out meshes by name, whose registered entries are gone once a new
 * engine has taken over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshLibrary.h"

using namespace engine;

namespace {

// Signed volume by the divergence theorem: positive only when every face winds outwards.
double SignedVolume(const MeshData& m) {
  // Each triangle adds the signed volume of the tetrahedron it forms with the origin. Corners
  // (1,0,0), (0,1,0), (0,0,1) give +1/6, and swapping two of them gives -1/6.
  double v = 0.0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    glm::dvec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
               c = m.vertices[m.indices[i + 2]].position;
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return v;
}

TEST(MeshBuilderTest, BuiltInMeshesAreUnitSizedClosedAndFaceOutwards) {
  // A regular n-gon of radius r has the area n/2 * r^2 * sin(2 pi / n). With n = 16 and r = 0.5
  // that is about 0.765, also the cylinder's volume since its height is 1.
  const double ngon16 = 0.5 * 16 * 0.25 * std::sin(glm::two_pi<double>() / 16);  // area of the 16-gon
  const double ngon20 = 0.5 * 20 * 0.25 * std::sin(glm::two_pi<double>() / 20);
  struct Case {
    const char* name;
    glm::vec3 extent;  // size of the bounding box
    double volume, tolerance;
  };
  // The arrow's volume is a 0.4 by 0.55 shaft plus a triangular head of base 1 and length 0.45, at
  // thickness 1: 0.22 + 0.225 = 0.445.
  const Case cases[] = {
      {"box", {1, 1, 1}, 1.0, 1e-6},
      {"cylinder", {1, 1, 1}, ngon16, 1e-6},
      {"cone", {1, 1, 1}, ngon16 / 3.0, 1e-6},
      {"sphere", {1, 1, 1}, glm::pi<double>() / 6.0, 0.08},  // faceted, so a little less
      {"arrow", {1, 1, 1}, 0.4 * 0.55 + 1.0 * 0.45 / 2.0, 1e-6},
      {"wheel", {1, 1, 1}, ngon20, 1e-6},
  };
  for (const Case& c : cases) {
    MeshData m = MeshBuilder::Named(c.name);
    ASSERT_FALSE(m.indices.empty()) << c.name;
    EXPECT_EQ(m.indices.size() % 3, 0u) << c.name;
    for (auto i : m.indices) ASSERT_LT(i, m.vertices.size()) << c.name;
    glm::vec3 lo = m.boundsMin(), hi = m.boundsMax();
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(hi[k] - lo[k], c.extent[k], 0.02f) << c.name << " axis " << k;
      EXPECT_NEAR(hi[k] + lo[k], 0.0f, 0.02f) << c.name << " is centred, axis " << k;
    }
    EXPECT_NEAR(SignedVolume(m), c.volume, c.tolerance) << c.name;
    // Every vertex carries its face's unit normal, which agrees with the winding.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      const auto &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &d = m.vertices[m.indices[i + 2]];
      glm::vec3 wind = glm::cross(b.position - a.position, d.position - a.position);
      EXPECT_NEAR(glm::length(a.normal), 1.0f, 1e-4f) << c.name;
      if (glm::length(wind) > 1e-6f) {
        EXPECT_GT(glm::dot(wind, a.normal), 0.0f) << c.name << " triangle " << i / 3;
      }
    }
  }
  // The wheel turns about X (its axle), the cylinder about Y.
  MeshData wheel = MeshBuilder::Wheel();
  // The radius of 0.5 squared is 0.25, plus a little slack. With the axle along Y or Z, rim points
  // would reach about 0.5 here.
  for (const auto& v : wheel.vertices) EXPECT_LE(v.position.y * v.position.y + v.position.z * v.position.z, 0.2501f);
}

TEST(MeshBuilderTest, PlanesAndHeightfieldsFaceUp) {
  auto up = [](const MeshData& m) {
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      glm::vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                c = m.vertices[m.indices[i + 2]].position;
      if (glm::cross(b - a, c - a).y <= 0.0f) return false;
    }
    return true;
  };
  EXPECT_TRUE(up(MeshBuilder::Plane()));
  std::vector<float> h(5 * 4, 0.0f);
  h[7] = 0.3f;  // a bump still faces up
  MeshData f = MeshBuilder::Heightfield(h, 5, 4);
  // A 5 by 4 grid has 4 x 3 cells of two triangles each, so 12 x 6 = 72 indices.
  EXPECT_EQ(f.indices.size(), size_t(4 * 3 * 6));
  EXPECT_EQ(f.vertices.size(), f.indices.size()) << "faceted: no vertex is shared between triangles";
  EXPECT_TRUE(up(f));
  EXPECT_NEAR(f.boundsMax().y, 0.3f, 1e-6f);
  EXPECT_TRUE(MeshBuilder::Heightfield(h, 5, 5).indices.empty()) << "too few samples for the grid";
  // Twenty samples do fill a 1 by 20 grid, but a single line of samples encloses no cell.
  EXPECT_TRUE(MeshBuilder::Heightfield(h, 1, 20).indices.empty());
}

TEST(MeshBuilderTest, LibrarySharesBuiltInsAndKeepsRegisteredMeshes) {
  auto engine = std::make_unique<Engine>();
  auto a = MeshLibrary::Get("box"), b = MeshLibrary::Get("box");
  EXPECT_EQ(a.get(), b.get());
  EXPECT_EQ(MeshLibrary::Get("mesh:terrain"), nullptr);
  MeshLibrary::Register("mesh:terrain", std::make_shared<MeshData>(MeshBuilder::Plane()));
  EXPECT_TRUE(MeshLibrary::Has("mesh:terrain"));
  EXPECT_EQ(MeshLibrary::Get("mesh:terrain")->indices.size(), 6u);
  // The old engine goes first; assigning the new one directly would build it while the old one
  // still lived.
  engine.reset();
  engine = std::make_unique<Engine>();
  EXPECT_FALSE(MeshLibrary::Has("mesh:terrain")) << "a fresh engine starts with the built-ins only";
  EXPECT_TRUE(MeshLibrary::Has("wheel"));
}

}  // namespace
