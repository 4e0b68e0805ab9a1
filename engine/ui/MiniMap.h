#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;
class RectTransform;
class Transform;

// A top-down map in the UI: it keeps its own orthographic camera above the player's vehicle,
// drawing straight into the screen rectangle of its UI element (a viewport, not a render
// texture: switching render targets costs a software rasteriser a whole pipeline flush), and
// moves two marker objects over the map: the vehicle (turned to its heading) and the current
// goal. The element itself shows nothing, so frame it with an outline. Disabling the map (hiding
// its canvas) switches its camera off too.
class MiniMap : public Component {
 public:
  void Load(FieldReader& r) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Camera and markers follow the vehicle (pictures only).
  void UpdatePicture() override;

  float viewRadius = 45.0f;  // world units from the centre to the map's top edge
  float height = 120.0f;     // camera height above the vehicle
  glm::vec4 groundColor{0.36f, 0.55f, 0.33f, 1.0f};  // what the map is cleared to
  // Tag of the objects that count as goals when none is set (the scene names it; empty: none).
  std::string goalTag;

  // What the map centres on; with none set, the active powered vehicle (else the main camera).
  void SetTarget(Transform* target);
  // The current goal; with none set, the first active object tagged goalTag.
  void SetGoal(Transform* goal);
  Camera* camera() const;

 private:
  Transform* Target();
  Transform* Goal();
  void Place(GameObject* marker, const glm::vec3& world, float headingDegrees, bool rotate);
  void FitViewport(Camera& camera);

  Ref<GameObject> cameraObject_;
  Ref<GameObject> target_;
  Ref<GameObject> goal_;
  Ref<GameObject> truckMarker_;
  Ref<GameObject> goalMarker_;
  bool explicitTarget_ = false;
  bool explicitGoal_ = false;
};

}  // namespace engine
