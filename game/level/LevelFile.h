#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/JsonBinding.h"

// A pose on the ground: position [x, z] and heading in degrees (0 along +Z, 90 along +X).
struct GroundPose {
  glm::vec2 position{0.0f};
  float heading = 0.0f;

  // Its JSON fields: position required, heading optional.
  static const engine::JsonBinding<GroundPose>& Binding();
};

// One level as authored in content/levels/levelNN.json (see content/levels/README.md).
struct LevelSpec {
  struct EndPoint {
    GroundPose pose;
    GroundPose resetter;              // where a parked truck is put
    std::vector<glm::vec2> route;     // the autopilot's way here from the previous stop
    static const engine::JsonBinding<EndPoint>& Binding();
  };
  struct ResetPoint {
    GroundPose pose;                  // the recreation point
    float width = 14.0f;              // across the road
    static const engine::JsonBinding<ResetPoint>& Binding();
  };
  struct Zone {                       // water: a surface and a trigger over it
    glm::vec2 position{0.0f};
    glm::vec2 size{10.0f};
    float heading = 0.0f;
    static const engine::JsonBinding<Zone>& Binding();
  };
  struct Hill {                       // a dome: width, height, depth
    glm::vec2 position{0.0f};
    glm::vec3 size{10.0f};
    static const engine::JsonBinding<Hill>& Binding();
  };
  struct Building {
    glm::vec2 position{0.0f};
    glm::vec3 size{10.0f};
    float heading = 0.0f;
    glm::vec4 color{0.8f, 0.8f, 0.8f, 1.0f};
    static const engine::JsonBinding<Building>& Binding();
  };
  struct Segment {
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
    static const engine::JsonBinding<Segment>& Binding();
  };
  struct Ground {                     // the grass plane
    glm::vec2 center{0.0f};
    glm::vec2 size{400.0f};
    static const engine::JsonBinding<Ground>& Binding();
  };

  std::string file;
  int level = 0;
  int truckReq = 1;
  std::string truckReqString;
  int TimeToComplete = 0;
  Ground ground;
  GroundPose start;
  float roadWidth = 10.0f;
  int i_TotalEndPoints = 0;
  std::vector<int> i_TimeArrarForLevels;
  std::vector<EndPoint> endPoints;
  std::vector<ResetPoint> resetPoints;
  std::vector<Zone> water;
  std::vector<Hill> hills;
  std::vector<Building> buildings;
  std::vector<glm::vec2> trees;
  std::vector<Segment> fences;
  std::vector<Segment> roads;
  std::vector<std::string> hideObjects;

  // Its JSON fields and the rules between them (the level and truck ranges depend on the
  // settings and are checked by LevelFile::Parse).
  static const engine::JsonBinding<LevelSpec>& Binding();
};

// Reads and checks a level file. Every fault stops with one message naming the file and the
// member; nothing is read past the end of an array.
class LevelFile {
 public:
  static LevelSpec Read(const std::filesystem::path& path);
  static LevelSpec Parse(const nlohmann::json& doc, const std::string& file, int levelCount, int truckCount);
};
