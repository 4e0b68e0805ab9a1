#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

// A pose on the ground: position [x, z] and heading in degrees (0 along +Z, 90 along +X).
struct GroundPose {
  glm::vec2 position{0.0f};
  float heading = 0.0f;
};

// One level as authored in content/levels/levelNN.json (see content/levels/README.md).
struct LevelSpec {
  struct EndPoint {
    GroundPose pose;
    GroundPose resetter;              // where a parked truck is put
    std::vector<glm::vec2> route;     // the autopilot's way here from the previous stop
  };
  struct ResetPoint {
    GroundPose pose;                  // the recreation point
    float width = 14.0f;              // across the road
  };
  struct Zone {                       // water: a surface and a trigger over it
    glm::vec2 position{0.0f};
    glm::vec2 size{10.0f};
    float heading = 0.0f;
  };
  struct Hill {                       // a dome: width, height, depth
    glm::vec2 position{0.0f};
    glm::vec3 size{10.0f};
  };
  struct Building {
    glm::vec2 position{0.0f};
    glm::vec3 size{10.0f};
    float heading = 0.0f;
    glm::vec4 color{0.8f, 0.8f, 0.8f, 1.0f};
  };
  struct Segment {
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
  };

  std::string file;
  int level = 0;
  int truckReq = 1;
  std::string truckReqString;
  int TimeToComplete = 0;
  glm::vec2 groundCenter{0.0f};
  glm::vec2 groundSize{400.0f};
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
};

// Reads and checks a level file. Every fault stops with one message naming the file and the
// member; nothing is read past the end of an array.
class LevelFile {
 public:
  static LevelSpec Read(const std::filesystem::path& path);
  static LevelSpec Parse(const nlohmann::json& doc, const std::string& file, int levelCount, int truckCount);
};
