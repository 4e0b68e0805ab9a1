/*
 * Runs the map's own camera and slides the markers over its picture. Awake builds the camera
 * object switched off, and OnEnable and OnDisable then switch it along with this component.
 * UpdatePicture drives the rest: it finds what to follow, fits the camera's viewport to the
 * element, moves the camera and only then projects the markers through it. Target and goal are
 * remembered between pictures and looked up through Target and Goal.
 */
#include "engine/ui/MiniMap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "engine/vehicle/VehicleController.h"

namespace engine {

void MiniMap::Load(FieldReader& r) {
  viewRadius = r.Float("viewRadius", viewRadius);
  height = r.Float("height", height);
  groundColor = r.Color("groundColor", groundColor);
  goalTag = r.String("goalTag", goalTag);
  truckMarker_ = r.Object("truckMarker");
  goalMarker_ = r.Object("goalMarker");
}

void MiniMap::Awake() {
  // The camera lives outside the UI tree so that layout never moves it.
  GameObject* cam = gameObject()->scene()->CreateObject(gameObject()->name + "Camera");
  // Nothing is drawn until OnEnable switches the object on.
  cam->SetActive(false);
  Camera* c = cam->AddComponent<Camera>();
  c->orthographic = true;
  c->nearClip = 1.0f;
  // The view reaches 200 units below the target: with a height of 120 the far plane lies at 320.
  // It is computed once here, so a later change of height moves the camera but not this plane.
  c->farClip = height + 200.0f;
  c->backgroundColor = groundColor;
  c->depth = 1000;  // over the main view
  c->viewport = {0, 0, 0, 0};  // set from the element's rectangle once it is laid out
  cam->transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
  cameraObject_ = cam;
}

Camera* MiniMap::camera() const { return cameraObject_ ? cameraObject_->GetComponent<Camera>() : nullptr; }

void MiniMap::OnEnable() {
  if (GameObject* c = cameraObject_.get()) c->SetActive(true);
}

void MiniMap::OnDisable() {
  if (GameObject* c = cameraObject_.get()) c->SetActive(false);
}

void MiniMap::OnDestroy() {
  // The camera object is no child of this one, so it has to be destroyed by hand.
  if (GameObject* c = cameraObject_.get()) Engine::Get().Destroy(c);
}

void MiniMap::SetTarget(Transform* t) {
  target_ = t ? t->gameObject() : nullptr;
  // Passing null goes back to the automatic choice. While the flag is set, a target that is gone
  // or inactive gives no target instead of a search.
  explicitTarget_ = t != nullptr;
}

void MiniMap::SetGoal(Transform* g) {
  goal_ = g ? g->gameObject() : nullptr;
  explicitGoal_ = g != nullptr;
}

Transform* MiniMap::Target() {
  GameObject* t = target_.get();
  if (t && t->activeInHierarchy()) return &t->transform();
  if (explicitTarget_) return nullptr;
  Engine::Get().ForEachObject([&](GameObject* o) {
    // The first match wins, as later objects see target_ already set.
    if (target_ || !o->activeInHierarchy()) return;
    if (VehicleController* v = o->GetComponent<VehicleController>(); v && v->powered && v->isActiveAndEnabled()) target_ = o;
  });
  if (target_) return &target_->transform();
  // No vehicle (menus, tests): centre on what the player looks at.
  Camera* main = Camera::main();
  return main ? &main->transform() : nullptr;
}

Transform* MiniMap::Goal() {
  GameObject* g = goal_.get();
  if (g && g->activeInHierarchy()) return &g->transform();
  if (explicitGoal_ || goalTag.empty()) return nullptr;
  // Reached when the remembered goal is gone or inactive, so the next tagged object takes over.
  goal_ = Engine::Get().FindWithTag(goalTag);
  return goal_ ? &goal_->transform() : nullptr;
}

void MiniMap::Place(GameObject* marker, const glm::vec3& world, float heading, bool rotate) {
  Camera* c = camera();
  RectTransform* map = gameObject()->GetComponent<RectTransform>();
  RectTransform* mr = marker->GetComponent<RectTransform>();
  if (!c || !map || !mr) return;
  const UiRect& rect = map->rect();
  float aspect = rect.size.y > 0.0f ? rect.size.x / rect.size.y : 1.0f;
  glm::vec3 v = c->WorldToViewportPoint(world, aspect);
  // Goals beyond the edge stay pinned to the edge, pointing the way.
  glm::vec2 p = glm::clamp(glm::vec2(v.x, v.y), glm::vec2(0.04f), glm::vec2(0.96f));
  const UiRect& r = map->rect();
  glm::vec2 local = r.min + r.size * p;
  // Markers are children of the map: anchored to its centre.
  mr->anchorMin = mr->anchorMax = {0.5f, 0.5f};
  // Subtracting the centre makes the result independent of the map's pivot. On a map 200 wide, a
  // goal at viewport x 1.3 is clamped to 0.96 and lands 92 right of the centre.
  mr->SetAnchoredPosition(local - r.center());
  // Positive z angles turn counter-clockwise on screen, so a heading of 90 becomes -90, a quarter
  // turn clockwise.
  if (rotate) marker->transform().localRotation = glm::angleAxis(glm::radians(-heading), glm::vec3(0, 0, 1));
}

void MiniMap::FitViewport(Camera& c) {
  RectTransform* rt = gameObject()->GetComponent<RectTransform>();
  if (!rt || Screen::width() <= 0 || Screen::height() <= 0) return;
  glm::vec2 p[4];
  rt->ScreenCorners(p);
  // The bounds of all four corners, so a turned or mirrored element still gives a positive size.
  // On a 1280x720 screen, corners from (960, 540) to (1280, 720) give {0.75, 0.75, 0.25, 0.25}.
  glm::vec2 lo = glm::min(glm::min(p[0], p[1]), glm::min(p[2], p[3]));
  glm::vec2 hi = glm::max(glm::max(p[0], p[1]), glm::max(p[2], p[3]));
  glm::vec2 screen(Screen::width(), Screen::height());
  c.viewport = {lo.x / screen.x, lo.y / screen.y, (hi.x - lo.x) / screen.x, (hi.y - lo.y) / screen.y};
}

void MiniMap::UpdatePicture() {
  Camera* c = camera();
  Transform* t = Target();
  if (!c || !t) return;
  // The rectangle of the last layout: a static HUD element does not move between frames.
  FitViewport(*c);
  c->orthographicSize = viewRadius;
  glm::vec3 p = t->position();
  // Must come before the Place calls, which project through this camera.
  cameraObject_->transform().SetPosition({p.x, p.y + height, p.z});
  cameraObject_->transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
  if (GameObject* m = truckMarker_.get()) Place(m, p, t->eulerAngles().y, true);
  if (GameObject* m = goalMarker_.get()) {
    Transform* g = Goal();
    m->SetActive(g != nullptr);
    if (g) Place(m, g->position(), 0.0f, false);
  }
}

}  // namespace engine
