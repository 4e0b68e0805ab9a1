/*
 * Keeps a camera behind or above a target by easing towards a goal pose. Goal computes the pose
 * from the target, the view and the smoothed speed; LateUpdate moves part of the way there each
 * frame, while SnapToTarget jumps there when a target is set or found, or on enabling. lastAt_ and
 * speedKmh_ carry the target's motion between frames, and a snap resets both so that a change of
 * target is not read as speed.
 */
#include "engine/vehicle/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Time.h"
#include "engine/input/KeyBindings.h"

namespace engine {
namespace {
// At 60 frames a second this is a step of about 1.39 m per frame; anything longer counts as a
// jump.
constexpr float kTeleportKmh = 300.0f;

struct StartViewState : EngineState {
  FollowCamera::View view = FollowCamera::View::Behind;
};
}  // namespace

void FollowCamera::SetStartView(View v) { Engine::Get().State<StartViewState>().view = v; }

FollowCamera::View FollowCamera::StartView() {
  const StartViewState* s = Engine::FindCurrent<StartViewState>();
  // With no state stored the answer is Behind, so asking does not depend on SetStartView having
  // run.
  return s ? s->view : View::Behind;
}

void FollowCamera::Load(FieldReader& r) {
  distance = r.Float("distance", distance);
  height = r.Float("height", height);
  lookHeight = r.Float("lookHeight", lookHeight);
  lookAhead = r.Float("lookAhead", lookAhead);
  pullBackDistance = r.Float("pullBackDistance", pullBackDistance);
  pullBackHeight = r.Float("pullBackHeight", pullBackHeight);
  pullBackSpeed = r.Float("pullBackSpeed", pullBackSpeed);
  // Goal divides by this value. The negated test also rejects NaN, which "<= 0" would let through.
  if (!(pullBackSpeed > 0.0f)) r.Fail("pullBackSpeed", "must be above 0");
  topHeight = r.Float("topHeight", topHeight);
  followRate = r.Float("followRate", followRate);
  switchKey = r.String("switchKey", switchKey);
  followTag = r.String("followTag", followTag);
  northUp = r.Bool("northUp", northUp);
  // A scene that names no view starts in the player's choice.
  std::string v = r.String("view", view_ == View::Top ? "top" : "behind");
  if (v != "behind" && v != "top") r.Fail("view", "expected \"behind\" or \"top\"");
  view_ = v == "top" ? View::Top : View::Behind;
  target_ = r.Object("target");
}

void FollowCamera::OnEnable() {
  if (target()) SnapToTarget();
}

void FollowCamera::SetTarget(Transform* t) {
  target_ = t ? t->gameObject() : nullptr;
  if (t) SnapToTarget();
}

Transform* FollowCamera::target() const {
  GameObject* o = target_.get();
  return o ? &o->transform() : nullptr;
}

void FollowCamera::Goal(glm::vec3& position, glm::quat& rotation) const {
  Transform* t = target();
  glm::vec3 at = t->position();
  glm::vec3 fwd = t->forward();
  fwd.y = 0.0f;
  // A target pointing straight up or down has almost no horizontal part, and normalising it would
  // give NaN, so +Z stands in.
  fwd = glm::length(fwd) > 1e-4f ? glm::normalize(fwd) : glm::vec3(0, 0, 1);
  if (view_ == View::Top) {
    position = at + glm::vec3(0.0f, topHeight, 0.0f);
    // Looking straight down, world up is parallel to the view and cannot orient it; the vector
    // given here ends up at the top of the screen.
    rotation = glm::quatLookAtLH(glm::vec3(0, -1, 0), northUp ? glm::vec3(0, 0, 1) : fwd);
    return;
  }
  // Grows from 0 at rest to 1 at pullBackSpeed: with 100 there, 50 km/h adds half of
  // pullBackDistance and pullBackHeight.
  float pull = std::clamp(speedKmh_ / pullBackSpeed, 0.0f, 1.0f);
  position = at - fwd * (distance + pullBackDistance * pull) + glm::vec3(0.0f, height + pullBackHeight * pull, 0.0f);
  glm::vec3 look = at + fwd * lookAhead + glm::vec3(0.0f, lookHeight, 0.0f) - position;
  rotation = glm::quatLookAtLH(glm::normalize(look), glm::vec3(0, 1, 0));
}

void FollowCamera::SnapToTarget() {
  if (!target()) return;
  lastAt_ = target()->position();
  // Cleared before Goal runs, so the snapped pose has no pull-back.
  speedKmh_ = 0.0f;
  glm::vec3 p;
  glm::quat q;
  Goal(p, q);
  transform().SetPosition(p);
  transform().SetRotation(q);
}

void FollowCamera::Update() {
  // An empty switchKey turns switching off; which key counts is up to KeyBindings, not this
  // string.
  if (!switchKey.empty() && KeyBindings::WasPressed(KeyBindings::Action::Camera)) ToggleView();
}

// From the target's motion, so any target will do; smoothed like the camera itself, so a bump
// does not jolt the view.
void FollowCamera::TrackSpeed() {
  glm::vec3 at = target()->position();
  float dt = Time::deltaTime();
  // A zero time step would divide by zero below; lastAt_ is still updated.
  if (dt > 0.0f) {
    glm::vec3 step = at - lastAt_;
    step.y = 0.0f;
    // Metres per second to km/h: 0.5 m in 0.02 s is 25 m/s, or 90 km/h. Vertical motion was
    // dropped above.
    float now = glm::length(step) / dt * 3.6f;
    if (now > kTeleportKmh) now = speedKmh_;  // a teleport, not a drive
    speedKmh_ += (now - speedKmh_) * (1.0f - std::exp(-followRate * 0.5f * dt));
  }
  lastAt_ = at;
}

void FollowCamera::LateUpdate() {
  if (!target() && !followTag.empty()) {
    // Retried each frame while there is no target, so one that appears later is picked up.
    if (GameObject* o = Engine::Get().FindWithTag(followTag)) {
      target_ = o;
      SnapToTarget();
    }
  }
  if (!target()) return;
  TrackSpeed();
  glm::vec3 p;
  glm::quat q;
  Goal(p, q);
  // The exponential makes the easing independent of frame rate: at followRate 5, one step of 0.02
  // s covers about 9.5% of the gap, as do two of 0.01 s. A zero time step leaves the camera still.
  float k = 1.0f - std::exp(-followRate * Time::deltaTime());
  transform().SetPosition(glm::mix(transform().position(), p, k));
  transform().SetRotation(glm::slerp(transform().rotation(), q, k));
}

}  // namespace engine
