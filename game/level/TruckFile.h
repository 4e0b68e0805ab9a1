#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/JsonBinding.h"

// One truck as authored in content/trucks/trucks.json: the figures the truck page shows and
// unlock terms, its handling, and the measures its body is built from.
struct TruckSpec {
  std::string name;
  // Shown on the truck page and its unlock terms.
  int speed = 60;            // top speed, km/h
  int gallonsCapacity = 40;
  int videoToUnlock = 0;
  int BuyCost = 0;
  // Handling.
  float mass = 5000.0f;      // kg, tractor only
  float engineForce = 24000.0f;
  float brakeForce = 40000.0f;
  float maxSteer = 35.0f;    // degrees at a standstill
  float steerRate = 2.5f;
  // Body.
  float wheelRadius = 0.5f;
  float wheelbase = 4.0f;
  float track = 2.0f;
  int rearAxles = 1;
  glm::vec4 cabColor{0.8f, 0.2f, 0.2f, 1.0f};
  glm::vec4 bodyColor{0.2f, 0.2f, 0.25f, 1.0f};
  struct Trailer {
    float length = 8.0f;     // m, 5..16
    float mass = 2500.0f;    // kg
    glm::vec4 color{0.9f, 0.9f, 0.9f, 1.0f};
    static const engine::JsonBinding<Trailer>& Binding();
  };
  Trailer trailer;

  // Its JSON fields and their ranges.
  static const engine::JsonBinding<TruckSpec>& Binding();
};

// Reads and checks the truck list; faults name the file and the member.
class TruckFile {
 public:
  static std::vector<TruckSpec> Read(const std::filesystem::path& path);
  static std::vector<TruckSpec> Parse(const nlohmann::json& doc, const std::string& file);
};
