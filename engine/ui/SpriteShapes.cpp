/*
 * Computes how far a point lies from simple shapes as plain arithmetic, without state. A result
 * below zero is inside, which lets Union and Cut combine shapes with a min or max.
 */
#include "engine/ui/SpriteShapes.h"

#include <algorithm>
#include <cmath>

namespace engine::SpriteShapes {

using glm::vec2;

float Circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }

float Box(vec2 p, vec2 c, vec2 half, float radius) {
  vec2 d = glm::abs(p - c) - half + vec2(radius);
  // The first term measures outside the box, the second (zero or less) inside it; one of them is
  // zero.
  return glm::length(glm::max(d, vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f) - radius;
}

float Segment(vec2 p, vec2 a, vec2 b, float r) {
  vec2 pa = p - a, ba = b - a;
  float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}

float Polygon(vec2 p, std::initializer_list<vec2> corners) {
  // Read in place: this runs once per pixel of every icon, so it must not allocate.
  const vec2* v = corners.begin();
  const size_t count = corners.size();
  float area = 0.0f;
  for (size_t i = 0; i < count; ++i) {
    vec2 a = v[i], b = v[(i + 1) % count];
    area += a.x * b.y - b.x * a.y;
  }
  // The sign of the area gives the winding, so the normals below point outwards for either corner
  // order.
  float sign = area > 0 ? 1.0f : -1.0f;
  float d = -1e9f;
  for (size_t i = 0; i < count; ++i) {
    vec2 a = v[i], b = v[(i + 1) % count];
    vec2 e = glm::normalize(b - a);
    vec2 n = sign * vec2(e.y, -e.x);
    d = std::max(d, glm::dot(p - a, n));
  }
  return d;
}

float Arc(vec2 p, vec2 c, float r, float width, float fromDeg, float toDeg) {
  vec2 d = p - c;
  float ang = std::atan2(d.y, d.x) * 57.29578f;
  if (ang < 0) ang += 360.0f;
  float ring = std::fabs(glm::length(d) - r) - width;
  // When the range wraps, as from 300 to 60, angles 350 and 20 pass and 180 does not.
  bool inside = fromDeg <= toDeg ? (ang >= fromDeg && ang <= toDeg) : (ang >= fromDeg || ang <= toDeg);
  return inside ? ring : 1.0f;
}

float Union(float a, float b) { return std::min(a, b); }
float Cut(float a, float b) { return std::max(a, -b); }

}  // namespace engine::SpriteShapes
