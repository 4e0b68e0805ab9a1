/*
 * Turns a path of ground points and the vehicle's state into throttle, brake and steering. SetPath
 * prepares the distance along the path and the turn at each point. On each tick Drive finds the
 * rear axle's progress, steers at a point further along, and follows the speed TargetSpeed allows
 * there. If throttle does not move the vehicle, it backs off for a while and tries again. Progress
 * and the timers carry over between ticks, and SetPath resets them.
 */
#include "game/level/AutopilotDriver.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kStuckSpeed = 0.4f;    // m/s
constexpr float kStuckTime = 2.0f;     // s of pushing without moving
constexpr float kReverseTime = 1.5f;   // s backing off before trying again

float Cross(glm::vec2 a, glm::vec2 b) { return a.y * b.x - a.x * b.y; }  // > 0: b is to the right of a

}  // namespace

void AutopilotDriver::SetPath(std::vector<glm::vec2> path) {
  path_ = std::move(path);
  // Drop points on top of each other; they have no direction.
  path_.erase(std::unique(path_.begin(), path_.end(), [](glm::vec2 a, glm::vec2 b) { return glm::distance(a, b) < 0.1f; }),
              path_.end());
  cumulative_.assign(path_.size(), 0.0f);
  turn_.assign(path_.size(), 0.0f);
  for (size_t i = 1; i < path_.size(); ++i) cumulative_[i] = cumulative_[i - 1] + glm::distance(path_[i - 1], path_[i]);
  // The first and last points have no corner, so their turn stays 0.
  for (size_t i = 1; i + 1 < path_.size(); ++i) {
    glm::vec2 a = glm::normalize(path_[i] - path_[i - 1]);
    glm::vec2 b = glm::normalize(path_[i + 1] - path_[i]);
    // Rounding can push the dot product just past 1, where acos would return NaN.
    turn_[i] = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
  }
  segment_ = 0;
  stuckFor_ = reverseFor_ = 0.0f;
}

float AutopilotDriver::Progress(glm::vec2 p) {
  if (path_.size() < 2) return 0.0f;
  float best = 1e30f, bestS = cumulative_[segment_];
  size_t bestSeg = segment_;
  // Look a few segments ahead only, so a path that doubles back does not make us jump.
  for (size_t i = segment_; i + 1 < path_.size() && i < segment_ + 3; ++i) {
    glm::vec2 a = path_[i], b = path_[i + 1];
    glm::vec2 ab = b - a;
    // The share of the segment where p projects, held to its ends. The division is sound because
    // SetPath dropped points closer than 0.1 m.
    float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    float d = glm::distance(p, a + ab * t);
    if (d < best) {
      best = d;
      bestS = cumulative_[i] + t * glm::length(ab);
      bestSeg = i;
    }
  }
  segment_ = bestSeg;
  return bestS;
}

glm::vec2 AutopilotDriver::PointAt(float s) const {
  if (path_.empty()) return glm::vec2(0.0f);
  if (path_.size() == 1) return path_[0];
  // Going straight on past the end keeps the steering target ahead of the truck on the last
  // metres.
  if (s >= cumulative_.back()) {
    glm::vec2 dir = glm::normalize(path_.back() - path_[path_.size() - 2]);
    return path_.back() + dir * (s - cumulative_.back());
  }
  size_t i = static_cast<size_t>(std::upper_bound(cumulative_.begin(), cumulative_.end(), std::max(s, 0.0f)) - cumulative_.begin());
  i = std::clamp<size_t>(i, 1, path_.size() - 1);
  float segLen = cumulative_[i] - cumulative_[i - 1];
  float t = segLen > 0.0f ? (s - cumulative_[i - 1]) / segLen : 0.0f;
  return glm::mix(path_[i - 1], path_[i], std::clamp(t, 0.0f, 1.0f));
}

float AutopilotDriver::CornerSpeed(float radians) const {
  if (radians < 0.02f) return params_.topSpeed;
  // Radius of the arc that touches both legs cornerCut metres from the point. A 90 degree turn
  // with the defaults gives 12 m and sqrt(2.6 * 12), about 5.6 m/s.
  float radius = params_.cornerCut / std::tan(std::min(radians, 2.8f) * 0.5f);
  return std::clamp(std::sqrt(params_.lateralAccel * radius), 3.0f, params_.topSpeed);
}

float AutopilotDriver::TargetSpeed(float s) const {
  float v = params_.topSpeed;
  auto limit = [&](float at, float speed) {
    float d = std::max(0.0f, at - s);
    // From v² = u² + 2ad: with an arrive speed of 6 and braking at 3, the truck may still do about
    // 13.4 m/s 24 m before the end.
    v = std::min(v, std::sqrt(speed * speed + 2.0f * params_.brakeDecel * d));
  };
  // With a cut of 12 m, a corner's full limit holds from 6 m before its point until 12 m after it;
  // further back, the braking distance raises the limit.
  for (size_t i = 1; i + 1 < path_.size(); ++i)
    if (cumulative_[i] + params_.cornerCut > s) limit(cumulative_[i] - params_.cornerCut * 0.5f, CornerSpeed(turn_[i]));
  if (!path_.empty()) limit(cumulative_.back(), params_.arriveSpeed);
  return v;
}

float AutopilotDriver::Steer(const State& s, float steerLimitDegrees, float lookAhead, float progress) const {
  glm::vec2 rear = s.position + s.heading * params_.rearAxle;
  glm::vec2 to = PointAt(progress + lookAhead) - rear;
  float dist = glm::length(to);
  if (dist < 1e-3f) return 0.0f;
  to /= dist;
  float alpha = std::atan2(Cross(s.heading, to), glm::dot(s.heading, to));
  // Pure pursuit: the wheel angle whose arc from the rear axle passes through the target point.
  float delta = std::atan(2.0f * params_.wheelbase * std::sin(alpha) / dist);
  float limit = std::max(steerLimitDegrees, 1.0f);
  // The input is a share of the available lock, so 10 degrees wanted with a limit of 40 gives
  // 0.25.
  return std::clamp(glm::degrees(delta) / limit, -1.0f, 1.0f);
}

engine::DriverInput AutopilotDriver::Drive(const State& s, float steerLimitDegrees, float dt) {
  engine::DriverInput in;
  if (path_.size() < 2) return in;
  glm::vec2 rear = s.position + s.heading * params_.rearAxle;
  float progress = Progress(rear);
  float speed = s.speed;
  // Looking further ahead at speed steadies the steering: 10 m/s looks 9 m ahead, and below about
  // 7.8 m/s it stays at 7 m.
  float lookAhead = std::clamp(0.9f * std::abs(speed), 7.0f, 20.0f);
  if (reverseFor_ > 0.0f) {  // backing away from whatever stopped us
    reverseFor_ -= dt;
    in.brake = 1.0f;
    // Opposite lock while reversing swings the nose towards the side it was steering to.
    in.steer = -lastSteer_;
    return in;
  }
  in.steer = Steer(s, steerLimitDegrees, lookAhead, progress);
  lastSteer_ = in.steer;
  float target = TargetSpeed(progress);
  float err = target - speed;
  // Between 0.3 m/s too slow and 0.8 m/s too fast neither pedal is used, which stops them from
  // alternating around the target.
  if (err > 0.3f) in.throttle = std::clamp(err / 2.0f, 0.25f, 1.0f);
  else if (err < -0.8f && speed > 1.0f) in.brake = std::clamp(-err / 3.0f, 0.15f, 1.0f);
  // Any tick without throttle or with real movement restarts the count, so only unbroken pushing
  // leads to reversing.
  stuckFor_ = (in.throttle > 0.0f && std::abs(speed) < kStuckSpeed) ? stuckFor_ + dt : 0.0f;
  if (stuckFor_ > kStuckTime) {
    stuckFor_ = 0.0f;
    reverseFor_ = kReverseTime;
  }
  return in;
}
