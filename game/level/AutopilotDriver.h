#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/DriverInput.h"

// Drives along a path of ground points with player inputs only: pure-pursuit steering from the
// rear axle, and a speed plan that slows for the corners ahead and for the end of the path.
class AutopilotDriver {
 public:
  struct Params {
    float wheelbase = 4.0f;       // m, front to rear axle
    float rearAxle = -1.8f;       // m along the heading from the vehicle's origin
    float topSpeed = 20.0f;       // m/s the plan may use
    float lateralAccel = 2.6f;    // m/s^2 allowed in corners
    float brakeDecel = 3.0f;      // m/s^2 planned when slowing down
    float arriveSpeed = 6.0f;     // m/s at the end of the path
    float cornerCut = 12.0f;      // m: corners are driven as arcs starting this far before them
  };
  // Where the vehicle is: origin on the ground, unit heading, signed forward speed (m/s).
  struct State {
    glm::vec2 position{0.0f};
    glm::vec2 heading{0.0f, 1.0f};
    float speed = 0.0f;
  };

  void SetParams(const Params& p) { params_ = p; }
  // A new path; it starts where the vehicle is.
  void SetPath(std::vector<glm::vec2> path);
  bool hasPath() const { return path_.size() >= 2; }
  // This tick's controls; `steerLimitDegrees` is how far the wheels turn at this speed.
  engine::DriverInput Drive(const State& s, float steerLimitDegrees, float dt);

  // Metres along the path of the point nearest to `p` (searching forward from the last one).
  float Progress(glm::vec2 p);
  // The point `s` metres along the path, continuing straight past its end.
  glm::vec2 PointAt(float s) const;
  // The fastest speed that still makes every corner and the end within braking distance.
  float TargetSpeed(float s) const;
  // Speed for a corner turning by `radians`.
  float CornerSpeed(float radians) const;
  float length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }

 private:
  float Steer(const State& s, float steerLimitDegrees, float lookAhead, float progress) const;

  Params params_;
  std::vector<glm::vec2> path_;
  std::vector<float> cumulative_;
  std::vector<float> turn_;  // turn at each point, radians
  size_t segment_ = 0;
  float stuckFor_ = 0.0f;
  float reverseFor_ = 0.0f;
  float lastSteer_ = 0.0f;
};
