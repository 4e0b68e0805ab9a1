/*
 * Builds a truck with its trailer from one TruckSpec. Load picks the spec by number; Awake then
 * describes the parts as JSON in the scene format, spawns the children under its own object and,
 * unless only a model is wanted, adds the physics and control components to that object. Layout
 * supplies the measurements that both halves share. The two halves also have to number the wheels
 * alike, because a wheel finds its visual by the child's name.
 */
#include "game/level/TruckBuilder.h"

#include <cstdio>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"

using nlohmann::json;

namespace {

// The wheel mount lies kRestLength - kSag above the wheel centre. With a radius of 0.5 the mount
// is at 0.8 and the visual at 0.8 - 0.35 + 0.05 = 0.5, so the tyre just touches the ground.
constexpr float kRestLength = 0.35f;
constexpr float kSag = 0.05f;  // suspension compression at rest
// Distance between two neighbouring axles, on the tractor's rear and on the trailer.
constexpr float kTandemGap = 1.3f;
// Tyres on asphalt hold back about 1.5 % of the weight; a released throttle holds a truck back
// with 30 % of its pulling force at top speed, so coasting loses speed like a real one.
constexpr float kRollingShare = 0.015f * 9.81f;
// Share of the engine force, not of the weight: a force of 20000 gives a braking force of 6000.
constexpr float kEngineBrakingShare = 0.3f;

// Channels must lie in 0..1, so that each takes two digits and the text with its terminator fills
// the 8 bytes. Adding 0.5 rounds: 0.5 becomes 128, written as 80. Alpha is dropped.
std::string Hex(const glm::vec4& c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", int(c.r * 255.0f + 0.5f), int(c.g * 255.0f + 0.5f), int(c.b * 255.0f + 0.5f));
  return buf;
}

// One object carries the shape and its look; the unit box is scaled to size.
json Box(const std::string& name, glm::vec3 at, glm::vec3 size, const std::string& color, bool solid) {
  // The outer braces make an array with one object, to which the collider can be appended.
  json comps = {{{"type", "MeshRenderer"}, {"mesh", "box"}, {"color", color}}};
  if (solid) comps.push_back({{"type", "BoxCollider"}});
  return {{"name", name}, {"position", {at.x, at.y, at.z}}, {"scale", {size.x, size.y, size.z}}, {"components", comps}};
}

json WheelVisual(const std::string& name, glm::vec3 at, float radius) {
  return {{"name", name},
          {"position", {at.x, at.y - kRestLength + kSag, at.z}},
          {"scale", {0.45f, radius * 2.0f, radius * 2.0f}},
          {"components", {{{"type", "MeshRenderer"}, {"mesh", "wheel"}, {"color", "#1E1E1E"}}}}};
}

// Geometry shared by the builders below, in the tractor's space (origin on the ground).
struct Layout {
  // The hitch is computed from chassisTop and rearZ, so it must stay declared after them. For a
  // wheelbase of 4 the axles are at z 2.2 and -1.8; with two rear axles the second is at -3.1 and
  // the hitch midway, at -2.45.
  explicit Layout(const TruckSpec& t)
      : mountY(t.wheelRadius + kRestLength - kSag),
        frontZ(t.wheelbase * 0.55f),
        rearZ(-t.wheelbase * 0.45f),
        chassisTop(t.wheelRadius + 0.95f),
        width(t.track + 0.3f),
        hitch(0.0f, chassisTop + 0.1f, rearZ - (t.rearAxles == 2 ? kTandemGap * 0.5f : 0.0f)) {}
  float mountY, frontZ, rearZ, chassisTop, width;
  glm::vec3 hitch;
};

json Wheel(glm::vec3 at, float radius, bool front, int visual) {
  // Front wheels only steer; the others drive and take the handbrake. The visual path is relative
  // to the object that carries the controller.
  return {{"position", {at.x, at.y, at.z}}, {"radius", radius}, {"steer", front}, {"drive", !front},
          {"handbrake", !front}, {"visual", "./Wheel" + std::to_string(visual)}};
}

json TrailerObject(const TruckSpec& t, const Layout& l) {
  float len = t.trailer.length;
  float height = 2.6f;
  float bottom = -0.15f;  // just under the hitch
  // Always -0.75, as the radius cancels out: (radius + 0.3) - (radius + 1.05). Added to the hitch
  // height it gives the tractor's mount height again.
  float mount = l.mountY - l.hitch.y;  // wheel mounts in the trailer's space
  // Axles are placed from the rear end. For a length of 10 the box runs from z 0.8 to -9.2 and the
  // axles are at -7.6 and -8.9.
  float axle1 = -len + 2.4f;
  json wheels = json::array();
  json children = json::array();
  children.push_back(Box("Box", {0, bottom + height * 0.5f, -len * 0.5f + 0.8f}, {l.width + 0.2f, height, len}, Hex(t.trailer.color), true));
  int n = 0;
  for (float z : {axle1, axle1 - kTandemGap})
    for (float x : {-t.track * 0.5f, t.track * 0.5f}) {
      wheels.push_back({{"position", {x, mount, z}}, {"radius", t.wheelRadius}, {"visual", "./Wheel" + std::to_string(n)}});
      // n goes up only here, after the line above has used it, so the wheel and its visual get the
      // same number.
      children.push_back(WheelVisual("Wheel" + std::to_string(n++), {x, mount, z}, t.wheelRadius));
    }
  json comps = {{{"type", "Rigidbody"}, {"mass", t.trailer.mass}, {"centerOfMass", {0, 0.4, -len * 0.55f}},
                 {"drag", 0.02}, {"angularDrag", 0.3}},
                {{"type", "TrailerJoint"}, {"connectedBody", "../"}, {"connectedAnchor", {l.hitch.x, l.hitch.y, l.hitch.z}}},
                {{"type", "VehicleController"}, {"powered", false}, {"topSpeed", t.speed}, {"wheels", wheels},
                 {"rollingResistance", kRollingShare * t.trailer.mass},
                 {"suspensionStiffness", 35}, {"frictionSlip", 3.0}}};
  // The trailer's origin is the hitch, so zeroing its yaw turns it about the hitch.
  return {{"name", "Trailer"}, {"position", {l.hitch.x, l.hitch.y, l.hitch.z}}, {"components", comps}, {"children", children}};
}

// Where the camera looks at a parked truck from: ahead, to the right and above.
json CameraPoint(const TruckSpec& t) {
  glm::vec3 at(9.0f, 7.5f, 8.0f);
  // A longer trailer moves the aim further back: a length of 10 gives z -3.5. The view is never
  // parallel to the up vector, which the rotation below needs.
  glm::vec3 look(0.0f, 1.5f, -t.trailer.length * 0.35f);
  glm::quat q = glm::quatLookAtLH(glm::normalize(look - at), glm::vec3(0, 1, 0));
  glm::vec3 e = engine::QuatToEuler(q);
  return {{"name", "CameraPoint"}, {"position", {at.x, at.y, at.z}}, {"rotation", {e.x, e.y, e.z}}};
}

json PetrolPipe(const Layout& l) {
  // Hose and pump are placed from the truck's side, so they stay outside a wider body.
  float side = l.width * 0.5f;
  return {{"name", "PetrolPipe"},
          {"active", false},
          {"children",
           {{{"name", "Hose"}, {"position", {side + 0.6f, 1.0f, 0.3f}}, {"rotation", {0, 0, 40}}, {"scale", {0.18, 2.2, 0.18}},
             {"components", {{{"type", "MeshRenderer"}, {"mesh", "cylinder"}, {"color", "#F1C40F"}}}}},
            {{"name", "Pump"}, {"position", {side + 1.6f, 0.9f, 0.3f}}, {"scale", {0.9, 1.8, 0.7}},
             {"components", {{{"type", "MeshRenderer"}, {"mesh", "box"}, {"color", "#C0392B"}}}}}}}};
}

// A model keeps renderers only.
void StripPhysics(json& def) {
  if (def.contains("components")) {
    // Drops the colliders, the trailer's body, joint and controller. The recursion below is needed
    // to reach the parts inside the trailer.
    json kept = json::array();
    for (const json& c : def["components"])
      if (c["type"] == "MeshRenderer") kept.push_back(c);
    def["components"] = kept;
  }
  if (def.contains("children"))
    for (json& c : def["children"]) StripPhysics(c);
}

}  // namespace

json TruckBuilder::RootComponents(const TruckSpec& t) {
  Layout l(t);
  json wheels = json::array();
  int n = 0;
  // Wheels 0 and 1 are the front pair and the rear axles follow from front to back. Children must
  // create its visuals in this same order, or a wheel would move another one's visual.
  for (float x : {-t.track * 0.5f, t.track * 0.5f}) wheels.push_back(Wheel({x, l.mountY, l.frontZ}, t.wheelRadius, true, n++));
  for (int a = 0; a < t.rearAxles; ++a)
    for (float x : {-t.track * 0.5f, t.track * 0.5f})
      wheels.push_back(Wheel({x, l.mountY, l.rearZ - kTandemGap * static_cast<float>(a)}, t.wheelRadius, false, n++));
  return {{{"type", "Rigidbody"}, {"mass", t.mass}, {"centerOfMass", {0, 0.5, 0.3}}, {"drag", 0.02}, {"angularDrag", 0.3}},
          {{"type", "VehicleController"},
           {"engineForce", t.engineForce},
           {"reverseForce", t.engineForce * 0.5f},
           {"brakeForce", t.brakeForce},
           {"rollingResistance", kRollingShare * t.mass},
           {"engineBraking", kEngineBrakingShare * t.engineForce},
           {"handbrakeForce", t.brakeForce * 0.6f},
           {"topSpeed", t.speed},
           {"maxSteerAngle", t.maxSteer},
           {"highSpeedSteerAngle", t.maxSteer * 0.3f},
           {"steerRate", t.steerRate},
           {"wheels", wheels}},
          {{"type", "TruckController"}, {"t_CameraPoint", "./CameraPoint"}, {"obj_PetrolPipe", "./PetrolPipe"}, {"_trailor", "./Trailer"}}};
}

json TruckBuilder::Children(const TruckSpec& t) {
  Layout l(t);
  // Centred on z 0, so a wheelbase of 4 gives 6.6, from -3.3 to 3.3, which still covers a second
  // rear axle at -3.1.
  float chassisLen = t.wheelbase + 2.6f;
  float cabLen = 2.2f, cabH = 2.1f;
  json out = json::array();
  out.push_back(Box("Chassis", {0, l.chassisTop - 0.3f, 0}, {l.width, 0.6f, chassisLen}, Hex(t.bodyColor), true));
  glm::vec3 cab(0, l.chassisTop + cabH * 0.5f, l.frontZ + 0.35f);
  out.push_back(Box("Cab", cab, {l.width, cabH, cabLen}, Hex(t.cabColor), true));
  // Set slightly ahead of the cab's front face, so the two surfaces do not coincide and flicker.
  out.push_back(Box("Windshield", cab + glm::vec3(0, 0.35f, cabLen * 0.5f + 0.02f), {l.width - 0.3f, 0.9f, 0.05f}, "#34495E", false));
  int n = 0;
  for (float x : {-t.track * 0.5f, t.track * 0.5f}) out.push_back(WheelVisual("Wheel" + std::to_string(n++), {x, l.mountY, l.frontZ}, t.wheelRadius));
  for (int a = 0; a < t.rearAxles; ++a)
    for (float x : {-t.track * 0.5f, t.track * 0.5f})
      out.push_back(WheelVisual("Wheel" + std::to_string(n++), {x, l.mountY, l.rearZ - kTandemGap * static_cast<float>(a)}, t.wheelRadius));
  out.push_back(CameraPoint(t));
  out.push_back(PetrolPipe(l));
  out.push_back(TrailerObject(t, l));
  return out;
}

void TruckBuilder::Load(engine::FieldReader& r) {
  file = r.String("file", file);
  truck = r.Int("truck", 0);
  model = r.Bool("model", model);
  where_ = (engine::SceneFile::ContentRoot() / file).string();
  std::vector<TruckSpec> list = TruckFile::Read(engine::SceneFile::ContentRoot() / file);
  // Numbers start at 1 while the list starts at 0, so truck 1 is list[0]. The fallback of 0 above
  // falls outside the range and is reported here.
  if (truck < 1 || static_cast<size_t>(truck) > list.size())
    r.Fail("truck", "truck number must be 1.." + std::to_string(list.size()) + " (" + where_ + ")");
  spec_ = list[static_cast<size_t>(truck - 1)];
}

void TruckBuilder::Awake() {
  engine::GameObject* root = gameObject();
  engine::Scene& scene = *root->scene();
  // Children come first, because the root components refer to them by paths such as ./Wheel0 and
  // ./Trailer.
  json children = Children(spec_);
  for (json& child : children) {
    if (model) StripPhysics(child);
    engine::SceneFile::Spawn(child, where_, scene, root);
  }
  if (model) return;
  // The tractor's own components wake up right after this one, Rigidbody first.
  for (json& c : RootComponents(spec_)) {
    std::string type = c["type"];
    engine::Component* made = root->AddComponentRaw(engine::ComponentRegistry::Create(type), false);
    // The label uses the list index, so truck 1 appears as trucks[0] in messages.
    engine::FieldReader fr(c, where_ + ":trucks[" + std::to_string(truck - 1) + "]:" + type, scene, root);
    made->Load(fr);
    fr.CheckAllRead();
  }
}
