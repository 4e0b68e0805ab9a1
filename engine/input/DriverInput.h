#pragma once
#include "engine/core/Component.h"

namespace engine {

// What a driver does this tick, whoever the driver is (keyboard, autopilot, tests).
struct DriverInput {
  float throttle = 0.0f;  // 0..1 accelerate
  float brake = 0.0f;     // 0..1 brake; held at a standstill it reverses
  float steer = 0.0f;     // -1 full left .. +1 full right
  bool handbrake = false;
};

// A component that fills a vehicle's driver input every physics tick in place of the player
// (the autopilot, tests); the vehicle holds it by Ref, so a source that dies hands back to the player.
class DriverInputSource : public Component {
 public:
  // This tick's controls.
  virtual DriverInput ReadDriverInput() = 0;
};

// Hears every driver input a vehicle reads from its source (replays record them).
class DriverInputListener {
 public:
  virtual ~DriverInputListener() = default;
  // Called on each physics tick in which the vehicle reads its driver input, with what it read.
  virtual void OnDriverInput(const DriverInput& input) = 0;
};

}  // namespace engine
