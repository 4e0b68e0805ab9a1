/*
 * Reads the route from the "legs" field and hands it out one leg at a time; legs keep their order
 * in the data, so entry 0 there is Leg(0).
 */
#include "game/level/AutopilotRoute.h"

#include "engine/core/FieldReader.h"

void AutopilotRoute::Load(engine::FieldReader& r) {
  const nlohmann::json& v = r.Raw("legs");
  if (!v.is_array()) r.Fail("legs", "expected an array of legs");
  for (size_t i = 0; i < v.size(); ++i) {
    std::string at = "legs[" + std::to_string(i) + "]";
    if (!v[i].is_array() || v[i].empty()) r.Fail(at, "expected an array of [x, z] points");
    std::vector<glm::vec2> leg;
    for (const auto& p : v[i]) {
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) r.Fail(at, "expected [x, z] points");
      leg.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    legs.push_back(std::move(leg));
  }
}

const std::vector<glm::vec2>& AutopilotRoute::Leg(size_t index) const {
  // Static, so the reference returned for an index past the end stays valid after the call.
  static const std::vector<glm::vec2> kNone;
  return index < legs.size() ? legs[index] : kNone;
}
