/*
 * Holds one level's scene references and answers where the truck starts, where each end point lies
 * and whether points are on the playable ground. Load checks the lists against i_TotalEndPoints,
 * and the lookups return null for what is not there.
 */
#include "game/level/LevelDataHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"

void LevelDataHandler::Load(engine::FieldReader& r) {
  obj_StPoint = r.Object("obj_StPoint");
  if (!obj_StPoint) r.Fail("obj_StPoint", "missing");
  obj_PlayArea = r.Object("obj_PlayArea");
  hasHideObjects = r.Has("obj_HideObjects");
  for (engine::GameObject* o : r.Objects("obj_HideObjects")) obj_HideObjects.emplace_back(o);
  i_TimeArrarForLevels = r.IntArray("i_TimeArrarForLevels");
  i_TotalEndPoints = r.Int("i_TotalEndPoints", i_TotalEndPoints);
  for (engine::GameObject* o : r.Objects("trans_endPoint")) trans_endPoint.emplace_back(o);
  if (i_TotalEndPoints < 1) r.Fail("i_TotalEndPoints", "a level needs at least one end point");
  // Converted after the test for at least one, because a negative count would become a huge
  // size_t.
  size_t total = static_cast<size_t>(i_TotalEndPoints);
  if (i_TimeArrarForLevels.size() < total)
    r.Fail("i_TimeArrarForLevels", "fewer allowances than i_TotalEndPoints (" + std::to_string(total) + ")");
  if (trans_endPoint.size() < total)
    r.Fail("trans_endPoint", "fewer end points than i_TotalEndPoints (" + std::to_string(total) + ")");
  // Entries beyond the total are not checked and may be empty; endPoint() returns null for those.
  for (size_t i = 0; i < total; ++i)
    if (!trans_endPoint[i]) r.Fail("trans_endPoint[" + std::to_string(i) + "]", "missing");
}

void LevelDataHandler::Awake() {
  if (!hasHideObjects) return;
  for (auto& o : obj_HideObjects)
    if (engine::GameObject* g = o.get()) g->SetActive(false);
}

engine::Transform* LevelDataHandler::startPoint() const {
  engine::GameObject* o = obj_StPoint.get();
  return o ? &o->transform() : nullptr;
}

bool LevelDataHandler::InPlayArea(std::span<const glm::vec3> world, float margin) const {
  engine::GameObject* area = obj_PlayArea.get();
  if (!area) return true;
  const engine::Transform& t = area->transform();
  const glm::vec3 half = t.localScale * 0.5f, centre = t.position();
  // Compares x and z along the world axes and ignores height. An area scaled to 100 with a margin
  // of 2 accepts offsets up to 50 - 2 = 48. An empty span counts as inside.
  return std::all_of(world.begin(), world.end(), [&](const glm::vec3& p) {
    glm::vec3 d = p - centre;
    return std::abs(d.x) <= half.x - margin && std::abs(d.z) <= half.z - margin;
  });
}

engine::Transform* LevelDataHandler::endPoint(size_t index) const {
  if (index >= trans_endPoint.size()) return nullptr;
  engine::GameObject* o = trans_endPoint[index].get();
  return o ? &o->transform() : nullptr;
}
