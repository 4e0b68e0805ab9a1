#pragma once

// Critically damped approach of a value to a target: it glides in without overshooting, its
// speed capped, carrying a velocity from call to call (the closed form of a spring with
// damping ratio 1, in its common cubic approximation of the exponential).
class SmoothDamp {
 public:
  SmoothDamp() = delete;
  // The value after `deltaTime` seconds; `velocity` is updated in place. A zero or negative
  // step leaves everything as it is.
  static float Step(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
};
