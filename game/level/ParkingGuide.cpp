/*
 * Guides the driver to the current end point with an arrow and distance label on the canvas and a
 * pulsing outline in the world. UpdatePicture asks InGameUIHandler for the end point and hands it
 * to both parts. The outline is built anew only when the end point changes and stays whatever the
 * game state, while the arrow is placed on each update and also needs GamePlay, a truck and a
 * camera. Place holds the screen geometry and depends on nothing but its arguments.
 */
#include "game/level/ParkingGuide.h"

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/InGameUIHandler.h"
#include "game/level/TruckController.h"
#include "game/state/StaticVariables.h"

namespace {

// Canvas units between arrow and label; half of it also lifts the arrow above a goal in view.
constexpr float kLabelGap = 62.0f;
// The goal point is this high above the end point, about the truck's roof.
constexpr float kGoalHeight = 3.0f;
constexpr float kEdgeWidth = 0.3f;  // world units
constexpr float kPulseSpeed = 5.0f;

// One side of the outline; alongZ tells which axis its long dimension follows and so which one
// gets the thickness.
struct Edge {
  const char* name;
  glm::vec3 position;  // in the bay's unit square
  bool alongZ;
};
constexpr Edge kEdges[] = {
    {"OutlineLeft", {-0.5f, 0.0f, 0.0f}, true},
    {"OutlineRight", {0.5f, 0.0f, 0.0f}, true},
    {"OutlineFront", {0.0f, 0.0f, 0.5f}, false},
    {"OutlineBack", {0.0f, 0.0f, -0.5f}, false},
};

}  // namespace

void ParkingGuide::Load(engine::FieldReader& r) {
  marker = r.Get<engine::RectTransform>("marker");
  arrow = r.Get<engine::RectTransform>("arrow");
  distanceText = r.Get<engine::Text>("distanceText");
  edgeMargin = r.Float("edgeMargin", edgeMargin);
  outlineColor = r.Color("outlineColor", outlineColor);
  pulseColor = r.Color("pulseColor", pulseColor);
}

// Works in canvas units from the centre: on a 1280 x 720 canvas a viewport point (0.75, 0.5)
// becomes (320, 0). With a margin of 70 the usable half size is (570, 290), so that goal is in
// view and the arrow sits at (320, 31).
ParkingGuide::Placement ParkingGuide::Place(glm::vec3 viewport, glm::vec2 size, float margin) {
  Placement out;
  glm::vec2 p = (glm::vec2(viewport) - 0.5f) * size;
  // The floor of 1 keeps the area positive when the margin is larger than half the canvas.
  glm::vec2 half = glm::max(size * 0.5f - margin, glm::vec2(1.0f));
  bool ahead = viewport.z > 0.0f;
  if (!ahead) p = -p;  // behind the camera the projection is mirrored
  out.inView = ahead && std::fabs(p.x) <= half.x && std::fabs(p.y) <= half.y;
  if (out.inView) {
    // Over the bay, pointing down at it.
    out.position = p + glm::vec2(0.0f, kLabelGap * 0.5f);
    out.degrees = 180.0f;
    out.labelOffset = {0.0f, kLabelGap};
    return out;
  }
  // A goal straight behind the camera projects to the centre and gives no direction; the arrow
  // then points down.
  glm::vec2 dir = glm::length(p) > 1e-3f ? glm::normalize(p) : glm::vec2(0.0f, -1.0f);
  // The distance along dir to the side borders and, below, to the top or bottom one; 1e9 stands
  // for a border that is never reached.
  float sx = std::fabs(dir.x) > 1e-6f ? half.x / std::fabs(dir.x) : 1e9f;
  float sy = std::fabs(dir.y) > 1e-6f ? half.y / std::fabs(dir.y) : 1e9f;
  // The nearer border wins. With half (570, 290) and dir (0.8, 0.6) the distances are 712.5 and
  // 483.3, so the arrow lands at about (386.7, 290), on the top border.
  out.position = dir * std::min(sx, sy);
  // Measured from straight up and anticlockwise, hence the minus: a goal to the right, dir (1, 0),
  // gives -90.
  out.degrees = glm::degrees(std::atan2(-dir.x, dir.y));
  out.labelOffset = -dir * kLabelGap;
  return out;
}

engine::GameObject* ParkingGuide::CurrentEndPoint() const {
  InGameUIHandler* ui = InGameUIHandler::Instance.get();
  engine::GameObject* end = ui ? ui->_edPt.get() : nullptr;
  // An end point that is switched off counts as none, which removes the outline and hides the
  // arrow.
  return end && end->activeInHierarchy() ? end : nullptr;
}

bool ParkingGuide::arrowShown() const {
  engine::RectTransform* m = marker.get();
  return m && m->gameObject()->activeSelf();
}

void ParkingGuide::ShowArrow(bool shown) {
  if (engine::RectTransform* m = marker.get(); m && m->gameObject()->activeSelf() != shown) m->gameObject()->SetActive(shown);
}

void ParkingGuide::UpdatePicture() {
  engine::GameObject* end = CurrentEndPoint();
  // Comes before the early return, so the outline is also removed or replaced while the arrow is
  // hidden.
  UpdateOutline(end);
  bool driving = StaticVariables::mGameState == eGAMESTATE::GamePlay;
  // UpdateArrow uses the end point, the truck and the camera without testing them, so this check
  // has to cover all three.
  if (!end || !driving || !TruckController::Instance || !engine::Camera::main()) {
    ShowArrow(false);
    return;
  }
  UpdateArrow(end);
}

void ParkingGuide::UpdateArrow(engine::GameObject* end) {
  engine::Camera* cam = engine::Camera::main();
  glm::vec3 goal = end->transform().position() + glm::vec3(0.0f, kGoalHeight, 0.0f);
  // A height of 0 is raised to 1 to avoid dividing by zero.
  float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(std::max(1, engine::Screen::height()));
  engine::RectTransform* m = marker.get();
  engine::Canvas* canvas = m ? m->canvas() : nullptr;
  glm::vec2 size = canvas ? canvas->size() : glm::vec2(1280.0f, 720.0f);
  Placement at = Place(cam->WorldToViewportPoint(goal, aspect), size, edgeMargin);
  ShowArrow(true);
  if (m) m->SetAnchoredPosition(at.position);
  if (engine::RectTransform* a = arrow.get())
    a->transform().localRotation = glm::angleAxis(glm::radians(at.degrees), glm::vec3(0.0f, 0.0f, 1.0f));
  if (engine::Text* t = distanceText.get()) {
    glm::vec3 from = TruckController::Instance->transform().position();
    // Measured on the ground plane, so the goal's added height does not lengthen the distance
    // shown.
    glm::vec2 d(goal.x - from.x, goal.z - from.z);
    t->text = InGameUIHandler::DistanceText(glm::length(d));
    if (auto* rt = t->gameObject()->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition(at.labelOffset);
  }
}

// The outline follows the current end point and pulses while it is there.
void ParkingGuide::UpdateOutline(engine::GameObject* end) {
  if (end != outlined_.get()) {
    RemoveOutline();
    if (end) BuildOutline(end);
  }
  // k swings between 0 and 1, one full pulse taking 2 pi / 5, about 1.26 seconds.
  float k = 0.5f + 0.5f * std::sin(engine::Time::time() * kPulseSpeed);
  glm::vec4 c = glm::mix(outlineColor, pulseColor, k);
  for (auto& e : edges_)
    if (engine::MeshRenderer* r = e.get()) r->material.color = c;
}

// Around the end point's "Bay" when it has one (its unit square spans the bay), else a bay-sized
// square around the end point itself.
void ParkingGuide::BuildOutline(engine::GameObject* end) {
  engine::Transform* bay = end->transform().Find("Bay");
  engine::GameObject* parent = bay ? bay->gameObject() : end;
  glm::vec3 span = bay ? bay->localScale : glm::vec3(7.0f, 1.0f, 9.0f);
  engine::Engine& e = engine::Engine::Get();
  engine::GameObject* outline = e.CreateObject("BayOutline", parent);
  outline->transform().localPosition = {0.0f, 0.03f, 0.0f};
  // A bay passes its own scale down to the outline as its child; without one the outline takes the
  // 7 by 9 size itself. Either way the edges are laid out in a unit square.
  if (!bay) outline->transform().localScale = span;
  for (const Edge& edge : kEdges) {
    engine::GameObject* o = e.CreateObject(edge.name, outline);
    o->transform().localPosition = edge.position;
    // Edge thickness in world units whatever the bay's scale.
    float tx = kEdgeWidth / std::max(span.x, 0.01f), tz = kEdgeWidth / std::max(span.z, 0.01f);
    // Dividing by the span cancels the scale inherited from above: for a span of 7, 0.3 / 7 is
    // scaled back to 0.3. Each edge is centred on its side, so the long dimension gets one extra
    // thickness, half at either end, to close the corners.
    o->transform().localScale = edge.alongZ ? glm::vec3(tx, 0.08f, 1.0f + tz) : glm::vec3(1.0f + tx, 0.08f, tz);
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->mesh = "box";
    r->material.color = outlineColor;
    r->material.unlit = true;
    r->castShadows = false;
    edges_.emplace_back(r);
  }
  outline_ = outline;
  outlined_ = end;
}

void ParkingGuide::RemoveOutline() {
  // The edges are children of this object; their references are cleared below so that the pulse no
  // longer reaches for them.
  if (engine::GameObject* o = outline_.get()) engine::Engine::Get().Destroy(o);
  outline_ = nullptr;
  outlined_ = nullptr;
  edges_.clear();
}

// Only the arrow is hidden; the outline and outlined_ stay as they are.
void ParkingGuide::OnDisable() { ShowArrow(false); }
