#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

// The way the autopilot drives through a level: for every end point, in order, the ground
// points [x, z] from the previous stop to that end point.
class AutopilotRoute : public engine::Component {
 public:
  void Load(engine::FieldReader& r) override;
  // Leg `index` (0 = to the first end point); empty past the last leg.
  const std::vector<glm::vec2>& Leg(size_t index) const;

  std::vector<std::vector<glm::vec2>> legs;
};
