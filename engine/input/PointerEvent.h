#pragma once
#include <glm/glm.hpp>

namespace engine {

// One pointer transition: the mouse (id 0) or a finger (ids from 1). Positions are window pixels
// with the origin at the top left.
struct PointerEvent {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Move;
  int pointerId = 0;
  glm::vec2 pixel{0.0f};
};

}  // namespace engine
