#pragma once
#include <glm/glm.hpp>

namespace engine {

// An axis-aligned rectangle: its lower-left corner and its size (UI units, y up).
struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};

  // The upper-right corner.
  glm::vec2 max() const { return min + size; }
  // The middle.
  glm::vec2 center() const { return min + size * 0.5f; }
  // Whether p lies inside or on the edge.
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
  // The overlap of two rectangles (empty size when they do not touch).
  UiRect Intersect(const UiRect& o) const {
    glm::vec2 lo = glm::max(min, o.min), hi = glm::min(max(), o.max());
    return {lo, glm::max(hi - lo, glm::vec2(0.0f))};
  }
};

// A 2D affine map (column-major 3x3) from an element's own space to window pixels.
using UiMatrix = glm::mat3;

// A point through a UI matrix.
inline glm::vec2 Apply(const UiMatrix& m, glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1.0f)); }

}  // namespace engine
