#include "game/menu/SmoothDamp.h"

#include <algorithm>

float SmoothDamp::Step(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  if (deltaTime <= 0.0f) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float wanted = target;
  // The speed cap limits how far the value may trail its target.
  float maxChange = maxSpeed * smoothTime;
  float change = std::clamp(current - target, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // Never pass the target: arriving ends the motion there.
  if ((wanted - current > 0.0f) == (out > wanted)) {
    out = wanted;
    velocity = 0.0f;
  }
  return out;
}
