#pragma once
#include <string>
#include <vector>

#include "engine/render/MeshData.h"

namespace engine {

// The procedural, unit-sized meshes of the low-poly look, centred on the origin: box 1x1x1,
// cylinder and cone of diameter 1 and height 1 along Y, plane 1x1 in XZ facing up, sphere of
// diameter 1, arrow pointing +Z, wheel = cylinder along X, heightfield over the unit square.
class MeshBuilder {
 public:
  // The unit shapes described above; more segments give rounder curves.
  static MeshData Box();
  static MeshData Plane();
  static MeshData Cylinder(int segments = 16);
  static MeshData Cone(int segments = 16);
  static MeshData Sphere(int rings = 8, int segments = 12);
  static MeshData Arrow();
  static MeshData Wheel(int segments = 20);
  // `heights` holds cols x rows samples, row by row along +Z; x and z span -0.5..0.5.
  static MeshData Heightfield(const std::vector<float>& heights, int cols, int rows);
  // The built-in mesh with this name, or an empty mesh.
  static MeshData Named(const std::string& name);
  static bool IsBuiltIn(const std::string& name);
};

}  // namespace engine
