#pragma once
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

// One level's data on its root: the start point, the end points in order with their time
// allowances, and objects to switch off when the level becomes active.
class LevelDataHandler : public engine::Component {
 public:
  void Load(engine::FieldReader& r) override;
  void Awake() override;

  engine::Transform* startPoint() const;
  // Whether every world point is on the playable ground, at least `margin` metres inside its rim
  // (everywhere when the level names no play area). The area's place is read once for them all.
  bool InPlayArea(std::span<const glm::vec3> world, float margin) const;
  // End point `index` (0 first), or null past the end.
  engine::Transform* endPoint(size_t index) const;

  engine::Ref<engine::GameObject> obj_StPoint;
  // The ground plane whose unit square, scaled, is the playable area; may be absent.
  engine::Ref<engine::GameObject> obj_PlayArea;
  std::vector<engine::Ref<engine::GameObject>> obj_HideObjects;
  bool hasHideObjects = false;
  std::vector<int> i_TimeArrarForLevels;
  int i_TotalEndPoints = 0;
  std::vector<engine::Ref<engine::GameObject>> trans_endPoint;
};
