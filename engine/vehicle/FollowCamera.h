#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;

// Follows a target from behind (chase view) or from above (top view), smoothing its motion.
// A switch key toggles the view; disabling the component leaves the camera where it is.
class FollowCamera : public Component {
 public:
  // Where the camera sits: chasing from behind or looking down from above.
  enum class View { Behind, Top };

  void Load(FieldReader& r) override;
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;

  // The transform to follow; the camera jumps behind it at once. Null leaves the camera in place.
  void SetTarget(Transform* target);
  // The followed transform, or null once it is gone.
  Transform* target() const;
  // The current view.
  View view() const { return view_; }
  // Switches the view; the camera glides to the new pose.
  void SetView(View v) { view_ = v; }
  // Switches between the two views (the switch key's action).
  void ToggleView() { view_ = view_ == View::Behind ? View::Top : View::Behind; }
  // Puts the camera at its goal pose at once (after a teleport of the target).
  void SnapToTarget();

  float distance = 12.0f;     // behind the target
  float height = 5.0f;        // above the target (behind view)
  float lookHeight = 1.5f;    // aimed this far above the target's origin
  float lookAhead = 0.0f;     // and this far ahead of it, so what lies ahead is in the middle
  // With speed the chase view pulls back and up, by these at `pullBackSpeed` km/h and beyond.
  float pullBackDistance = 0.0f;
  float pullBackHeight = 0.0f;
  float pullBackSpeed = 60.0f;
  float topHeight = 45.0f;    // top view height
  float followRate = 6.0f;    // per second; higher follows tighter
  std::string switchKey = "C";  // empty: the view never switches; else the key layout's camera keys do
  // The view a camera made from now on starts in (the player's option), kept by the live engine.
  static void SetStartView(View v);
  std::string followTag;      // with no target, follow the active object with this tag
  bool northUp = false;       // top view keeps world +Z up instead of the target's heading

 private:
  void Goal(glm::vec3& position, glm::quat& rotation) const;
  void TrackSpeed();

  Ref<GameObject> target_;
  glm::vec3 lastAt_{0.0f};
  float speedKmh_ = 0.0f;  // the target's ground speed, smoothed
  static View StartView();
  View view_ = StartView();
};

}  // namespace engine
