#pragma once

namespace engine {

// What a driver does this tick, whoever the driver is (keyboard, autopilot, tests).
struct DriverInput {
  float throttle = 0.0f;  // 0..1 accelerate
  float brake = 0.0f;     // 0..1 brake; held at a standstill it reverses
  float steer = 0.0f;     // -1 full left .. +1 full right
  bool handbrake = false;
};

// Something that fills a vehicle's driver input every physics tick.
class DriverInputSource {
 public:
  virtual ~DriverInputSource() = default;
  virtual DriverInput ReadDriverInput() = 0;
};

}  // namespace engine
