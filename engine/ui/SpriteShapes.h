#pragma once
#include <glm/glm.hpp>
#include <initializer_list>

namespace engine {

// Signed distances for painting UI sprites, in unit square coordinates (x right, y down),
// negative inside: shapes are combined with Union and Cut and painted by UiSprites.
namespace SpriteShapes {

// A disc around `c` of radius `r`.
float Circle(glm::vec2 p, glm::vec2 c, float r);
// A box around `c` with half extents `half`, its corners rounded by `radius`.
float Box(glm::vec2 p, glm::vec2 c, glm::vec2 half, float radius = 0.0f);
// A stroke from `a` to `b` of half width `r`, with round ends.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r);
// A convex polygon, corners in either order.
float Polygon(glm::vec2 p, std::initializer_list<glm::vec2> corners);
// A ring's part from `fromDeg` to `toDeg` (clockwise on screen from the right; wraps past 360).
float Arc(glm::vec2 p, glm::vec2 c, float r, float width, float fromDeg, float toDeg);
// Inside either shape.
float Union(float a, float b);
// Inside `a` and outside `b`.
float Cut(float a, float b);

}  // namespace SpriteShapes
}  // namespace engine
