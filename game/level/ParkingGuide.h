#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class MeshRenderer;
class RectTransform;
class Text;
}  // namespace engine

// Shows the way to the end point now being driven to: an arrow over the bay while it is in
// view, or at the screen's edge pointing towards it, with the distance left; and a pulsing
// outline around the bay itself. Shown only while driving.
class ParkingGuide : public engine::Component {
 public:
  void Load(engine::FieldReader& r) override;
  // Outline, arrow and label follow the goal (pictures only).
  void UpdatePicture() override;
  void OnDisable() override;

  // The part that moves (centre-anchored), the arrow inside it (an upward-pointing sprite,
  // turned towards the goal) and the distance label inside it.
  engine::Ref<engine::RectTransform> marker;
  engine::Ref<engine::RectTransform> arrow;
  engine::Ref<engine::Text> distanceText;
  // Gap between the screen's edge and the arrow, in canvas units.
  float edgeMargin = 70.0f;
  glm::vec4 outlineColor{1.0f, 0.82f, 0.25f, 1.0f};
  glm::vec4 pulseColor{0.35f, 1.0f, 0.45f, 1.0f};

  // Where the arrow goes for a goal at `viewport` (x, y in 0..1 from the bottom left, z the
  // distance in front of the camera) on a canvas of `size`: its canvas position (origin at the
  // centre) and rotation in degrees (0 points up, positive turns anticlockwise); `inView` tells
  // whether the goal itself is on screen.
  struct Placement {
    glm::vec2 position{0.0f};
    float degrees = 0.0f;
    bool inView = false;
    // Where the label sits from the arrow: towards the screen's centre.
    glm::vec2 labelOffset{0.0f};
  };
  static Placement Place(glm::vec3 viewport, glm::vec2 size, float margin);

  // The end point the outline is around now (tests).
  engine::GameObject* outlinedEndPoint() const { return outlined_.get(); }
  bool arrowShown() const;

 private:
  engine::GameObject* CurrentEndPoint() const;
  void ShowArrow(bool shown);
  void UpdateArrow(engine::GameObject* end);
  void UpdateOutline(engine::GameObject* end);
  void BuildOutline(engine::GameObject* end);
  void RemoveOutline();

  engine::Ref<engine::GameObject> outlined_;
  engine::Ref<engine::GameObject> outline_;
  std::vector<engine::Ref<engine::MeshRenderer>> edges_;
};
