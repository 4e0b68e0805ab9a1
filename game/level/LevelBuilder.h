#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "game/level/LevelFile.h"
#include "game/level/RoadMarkings.h"

// A level from its level file: ground, roads, end points, reset points, water, hills and
// scenery below its object, and the level's LevelDataHandler and autopilot route on it. The file
// is read and checked with the scene; the objects are made when the level is first activated, so
// the fourteen levels not played cost nothing per frame.
class LevelBuilder : public engine::Component {
 public:
  void Load(engine::FieldReader& r) override;
  void Awake() override;

  // The objects below the level root, as scene-file definitions.
  static nlohmann::json Children(const LevelSpec& spec);
  // The fields of the level's LevelDataHandler and AutopilotRoute.
  static nlohmann::json DataFields(const LevelSpec& spec);
  static nlohmann::json RouteFields(const LevelSpec& spec);

  // The level's asphalt pieces and painted lines.
  static RoadMarkings Markings(const LevelSpec& spec);
  // Makes the meshes of the level's painted road lines, which Children() refers to by name.
  static void RegisterMarkings(const LevelSpec& spec);

  // Checks that the prefabs the builders use can be read.
  static void CheckPrefabs(const std::string& origin);

  // The level as read from its file (read with the scene, also for levels not played).
  const LevelSpec& spec() const { return spec_; }

  std::string file;
  int level = 0;

 private:
  LevelSpec spec_;
};
