/*
 * Turns a level's spec into scene-file JSON and spawns it. Load() reads the spec with the scene;
 * Awake() later registers the painted-line meshes, spawns what Children() describes below the
 * level's object and attaches the two components that work on the result. Names tie the parts
 * together: mesh names are shared by Roads() and RegisterMarkings(), and object names by the group
 * builders and DataFields(), so a rename has to be made on both sides. Ground positions are 2D
 * vectors whose y is the world's z.
 */
#include "game/level/LevelBuilder.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneFile.h"
#include "game/level/AutopilotRoute.h"
#include "engine/render/MeshLibrary.h"
#include "game/level/LevelDataHandler.h"
#include "game/level/RoadMarkings.h"

using nlohmann::json;

namespace {

constexpr float kRoadHeight = 0.04f;
constexpr float kTreeHeight = 7.0f;
constexpr float kFenceHeight = 1.2f;
constexpr float kEdgeHeight = 1.6f;
constexpr float kEdgeThickness = 0.8f;

// Degrees from +z towards +x, hence x as the first argument: from (0, 0) to (5, 0) gives 90, and
// to (0, 5) gives 0.
float HeadingOf(glm::vec2 from, glm::vec2 to) { return glm::degrees(std::atan2(to.x - from.x, to.y - from.y)); }

json At(glm::vec2 p, float y) { return json::array({p.x, y, p.y}); }
json Yaw(float heading) { return json::array({0.0f, heading, 0.0f}); }

json Renderer(const std::string& mesh, const std::string& color, const std::string& texture = "",
              glm::vec2 tiling = glm::vec2(1.0f)) {
  json r = {{"type", "MeshRenderer"}, {"mesh", mesh}, {"color", color}};
  if (!texture.empty()) r["texture"] = texture;
  if (tiling != glm::vec2(1.0f)) r["tiling"] = {tiling.x, tiling.y};
  return r;
}

json Group(const std::string& name, json children) {
  return {{"name", name}, {"children", std::move(children)}};
}

constexpr float kMarkingHeight = 0.058f;  // just over the higher asphalt pieces, under shadows
const glm::vec2 kBayCentre{0.0f, -3.0f};  // the painted bay in its end point's frame (prefab)
const glm::vec2 kBayHalfSize{3.25f + 0.3f, 11.0f + 0.3f};

// The unit vector for a heading in degrees, the reverse of HeadingOf(): 90 gives (1, 0).
glm::vec2 Ahead(float heading) {
  float h = glm::radians(heading);
  return {std::sin(h), std::cos(h)};
}

}  // namespace

// One road through the whole level: from behind the start point (under the waiting trailer) along
// every leg; each leg goes on from the bay where the last one parked. Then the extra roads.
RoadMarkings LevelBuilder::Markings(const LevelSpec& s) {
  std::vector<std::vector<glm::vec2>> roads(1);
  // Entry 0 is the road along all legs; it begins 15 units behind the start pose, against its
  // heading.
  roads[0].push_back(s.start.position - Ahead(s.start.heading) * 15.0f);
  std::vector<RoadMarkings::Area> bays;
  for (const auto& e : s.endPoints) {
    roads[0].insert(roads[0].end(), e.route.begin(), e.route.end());
    // The resetter's position closes the leg, so the next route joins on there and the road stays
    // one unbroken line.
    roads[0].push_back(e.resetter.position);
    glm::vec2 f = Ahead(e.pose.heading);
    // (f.y, -f.x) is the direction to the right of f. With heading 90, f is (1, 0), so the bay
    // centre lies 3 units towards -x from the end point.
    glm::vec2 centre = e.pose.position + f * kBayCentre.y + glm::vec2(f.y, -f.x) * kBayCentre.x;
    bays.push_back({centre, f, kBayHalfSize.y, kBayHalfSize.x});
  }
  for (const auto& r : s.roads) roads.push_back({r.from, r.to});
  return RoadMarkings(roads, s.roadWidth, bays);
}

namespace {

std::string MarkingMesh(const LevelSpec& s, const char* kind) { return "mesh:level" + std::to_string(s.level) + "-" + kind; }

// Asphalt pieces, their neighbours at slightly different heights so overlaps do not flicker; the
// painted lines lie over them as two meshes of the level.
json Roads(const LevelSpec& s) {
  json roads = json::array();
  // Held here: a range-for over the pieces of a temporary would walk a vector already freed.
  const RoadMarkings markings = LevelBuilder::Markings(s);
  for (const auto& p : markings.pieces()) {
    RoadMarkings::Area a = p.area();
    float len = a.halfLength * 2.0f;
    // Pieces alternate between 0.04 and 0.05 high, both below the painted lines at 0.058. Centred
    // at half that height, each box rests on the ground at y 0.
    float h = kRoadHeight + (roads.size() % 2 == 0 ? 0.0f : 0.01f);
    roads.push_back({{"name", "Road"},
                     {"position", At(a.centre, h * 0.5f)},
                     {"rotation", Yaw(HeadingOf(p.from, p.to))},
                     {"scale", {p.width, h, len}},
                     {"components", {Renderer("box", "#FFFFFF", "builtin:road", {1.0f, len / p.width})}}});
  }
  json edges = Renderer("box", "#EEEEE6"), dashes = Renderer("box", "#FAD140");
  edges["mesh"] = MarkingMesh(s, "edges");
  dashes["mesh"] = MarkingMesh(s, "dashes");
  for (json* r : {&edges, &dashes}) (*r)["castShadows"] = false;
  roads.push_back({{"name", "EdgeLines"}, {"components", {edges}}});
  roads.push_back({{"name", "CentreLines"}, {"components", {dashes}}});
  return Group("Roads", std::move(roads));
}

json EndPoints(const LevelSpec& s) {
  json list = json::array();
  for (size_t i = 0; i < s.endPoints.size(); ++i) {
    const auto& e = s.endPoints[i];
    // The resetter pose in the end point's own frame.
    float h = glm::radians(e.pose.heading);
    glm::vec2 d = e.resetter.position - e.pose.position;
    // Undoes the end point's heading, since a child's position is relative to its parent. With
    // heading 90 and a resetter 5 units towards +x, d is (5, 0) and local is (0, 5), straight
    // ahead. The child's yaw below is likewise the difference of the two headings.
    glm::vec2 local{d.x * std::cos(h) - d.y * std::sin(h), d.x * std::sin(h) + d.y * std::cos(h)};
    list.push_back({{"prefab", "prefabs/endpoint.json"},
                    {"name", "EndPoint" + std::to_string(i + 1)},
                    {"position", At(e.pose.position, 0.0f)},
                    {"rotation", Yaw(e.pose.heading)},
                    {"components", {{{"type", "EndTriggerScript"}, {"t_EndpointResetter", "./Resetter"}}}},
                    {"children",
                     {{{"name", "Resetter"}, {"position", At(local, 0.0f)}, {"rotation", Yaw(e.resetter.heading - e.pose.heading)}}}}});
  }
  return Group("EndPoints", std::move(list));
}

json ResetPoints(const LevelSpec& s) {
  json list = json::array();
  for (size_t i = 0; i < s.resetPoints.size(); ++i) {
    const auto& r = s.resetPoints[i];
    list.push_back({{"name", "ResetPoint" + std::to_string(i + 1)},
                    {"position", At(r.pose.position, 0.0f)},
                    {"rotation", Yaw(r.pose.heading)},
                    {"components",
                     {{{"type", "BoxCollider"}, {"isTrigger", true}, {"center", {0, 2, 0}}, {"size", {r.width, 4, 3}}}}},
                    // The first child is where a resumed truck is put back.
                    {"children", {{{"name", "RecreationPoint"}}}}});
  }
  return Group("ResetPoints", std::move(list));
}

json Hazards(const LevelSpec& s) {
  json list = json::array();
  // The y scale stays 1, so the trigger's height of 3 does not depend on the water's size: centred
  // 1 above a surface at 0.03, it spans about -0.47 to 2.53. In x and z the collider is one unit
  // and takes its size from the scale.
  for (const auto& w : s.water)
    list.push_back({{"name", "WaterProDaytime"},
                    {"position", At(w.position, 0.03f)},
                    {"rotation", Yaw(w.heading)},
                    {"scale", {w.size.x, 1, w.size.y}},
                    // The surface and the trigger that reaches up to the chassis share the object.
                    {"components",
                     {{{"type", "BoxCollider"}, {"isTrigger", true}, {"center", {0, 1, 0}}, {"size", {1, 3, 1}}},
                      Renderer("plane", "#FFFFFF", "builtin:water", w.size / 8.0f)}}});
  // The sphere's centre sits at ground level, so its lower half is buried; doubling size.y makes
  // the visible part as high as asked. A size.y of 6 gives a sphere 12 high that rises 6.
  for (const auto& h : s.hills)
    list.push_back({{"name", "Hills"},
                    {"position", At(h.position, 0.0f)},
                    {"scale", {h.size.x, h.size.y * 2.0f, h.size.z}},
                    {"components", {{{"type", "SphereCollider"}, {"radius", 0.5}}, Renderer("sphere", "#7A8B4A", "builtin:grass", {4, 4})}}});
  return Group("Hazards", std::move(list));
}

json Scenery(const LevelSpec& s) {
  json list = json::array();
  for (const auto& b : s.buildings) {
    // Room for '#', six hex digits and the terminator, which is enough while the components lie in
    // 0 to 1. Adding 0.5 rounds to nearest: 0.5 becomes 128, written as 80.
    char color[8];
    std::snprintf(color, sizeof color, "#%02X%02X%02X", int(b.color.r * 255.0f + 0.5f), int(b.color.g * 255.0f + 0.5f),
                  int(b.color.b * 255.0f + 0.5f));
    list.push_back({{"name", "Building"},
                    {"position", At(b.position, b.size.y * 0.5f)},
                    {"rotation", Yaw(b.heading)},
                    {"scale", {b.size.x, b.size.y, b.size.z}},
                    {"components", {{{"type", "BoxCollider"}}, Renderer("box", color, "builtin:concrete", {b.size.x / 6.0f, b.size.y / 6.0f})}}});
  }
  for (glm::vec2 t : s.trees)
    list.push_back({{"prefab", "prefabs/tree.json"}, {"name", "Tree"}, {"position", At(t, kTreeHeight * 0.5f)}});
  // A fence is one prefab stretched along its z axis about the midpoint: (0, 0) to (0, 10) puts it
  // at (0, 5) with yaw 0 and length 10.
  for (const auto& f : s.fences)
    list.push_back({{"prefab", "prefabs/fence.json"},
                    {"name", "Fence"},
                    {"position", At((f.from + f.to) * 0.5f, kFenceHeight * 0.5f)},
                    {"rotation", Yaw(HeadingOf(f.from, f.to))},
                    {"scale", {0.25f, kFenceHeight, glm::distance(f.from, f.to)}}});
  return Group("Scenery", std::move(list));
}

// A solid wall along the rim of the ground, so nothing drives off the world; the truck fails a
// little before it gets there (TruckController).
json WorldEdge(const LevelSpec& s) {
  glm::vec2 c = s.ground.center, half = s.ground.size * 0.5f;
  float t = kEdgeThickness;
  struct Side { glm::vec2 at, size; };
  // Each wall is moved inwards by half its thickness so that its outer face is flush with the rim.
  // On ground 200 deep centred at 0, the first wall's centre is at z -99.6 and it covers -100 to
  // -99.2.
  const Side sides[] = {{{c.x, c.y - half.y + t * 0.5f}, {s.ground.size.x, t}},
                        {{c.x, c.y + half.y - t * 0.5f}, {s.ground.size.x, t}},
                        {{c.x - half.x + t * 0.5f, c.y}, {t, s.ground.size.y}},
                        {{c.x + half.x - t * 0.5f, c.y}, {t, s.ground.size.y}}};
  json list = json::array();
  for (const Side& side : sides)
    list.push_back({{"name", "WorldEdge"},
                    {"position", At(side.at, kEdgeHeight * 0.5f)},
                    {"scale", {side.size.x, kEdgeHeight, side.size.y}},
                    {"components", {{{"type", "BoxCollider"}}, Renderer("box", "#B0B7BD", "builtin:concrete", {side.size.x / 4.0f, 1.0f})}}});
  return Group("WorldEdge", std::move(list));
}

}  // namespace

json LevelBuilder::Children(const LevelSpec& s) {
  // Two triangles: wheel rays against a triangle are exact and far cheaper than against a box.
  json surface = {{"type", "MeshCollider"},
                  {"vertices", {-0.5, 0.5, -0.5, 0.5, 0.5, -0.5, 0.5, 0.5, 0.5, -0.5, 0.5, 0.5}},
                  {"indices", {0, 2, 1, 0, 3, 2}}};
  // The block is 1 high and centred at -0.5, which puts its top, and the two triangles at local y
  // 0.5, at y 0; the other builders measure heights from there.
  json ground = {{"name", "Ground"},
                 {"position", At(s.ground.center, -0.5f)},
                 {"scale", {s.ground.size.x, 1.0f, s.ground.size.y}},
                 {"components", {surface, Renderer("box", "#FFFFFF", "builtin:grass", s.ground.size / 10.0f)}}};
  json start = {{"name", "StPt"}, {"position", At(s.start.position, 0.0f)}, {"rotation", Yaw(s.start.heading)}};
  return json::array({ground, start, Roads(s), EndPoints(s), ResetPoints(s), Hazards(s), Scenery(s), WorldEdge(s)});
}

json LevelBuilder::DataFields(const LevelSpec& s) {
  json ends = json::array();
  // Numbered from 1 like the names EndPoints() gives, and in the same order, so the list follows
  // the spec's end points.
  for (size_t i = 0; i < s.endPoints.size(); ++i) ends.push_back("./EndPoints/EndPoint" + std::to_string(i + 1));
  json f = {{"obj_StPoint", "./StPt"},
            {"obj_PlayArea", "./Ground"},
            {"i_TimeArrarForLevels", s.i_TimeArrarForLevels},
            {"i_TotalEndPoints", s.i_TotalEndPoints},
            {"trans_endPoint", ends}};
  if (!s.hideObjects.empty()) {
    json hide = json::array();
    for (const auto& h : s.hideObjects) hide.push_back("./" + h);
    f["obj_HideObjects"] = hide;
  }
  return f;
}

// One leg per end point, in spec order; it holds the route points alone, without the resetter
// position that Markings() appends.
json LevelBuilder::RouteFields(const LevelSpec& s) {
  json legs = json::array();
  for (const auto& e : s.endPoints) {
    json leg = json::array();
    for (glm::vec2 p : e.route) leg.push_back({p.x, p.y});
    legs.push_back(leg);
  }
  return {{"legs", legs}};
}

// Reads each prefab that EndPoints() and Scenery() name and drops the result, so an unreadable one
// shows up while the scene loads and not when the level is activated. A prefab newly used by a
// builder belongs in this list.
void LevelBuilder::CheckPrefabs(const std::string& origin) {
  for (const char* prefab : {"prefabs/endpoint.json", "prefabs/tree.json", "prefabs/fence.json"})
    engine::SceneFile::LoadPrefab(prefab, origin);
}

void LevelBuilder::Load(engine::FieldReader& r) {
  file = r.String("file", "");
  if (file.empty()) r.Fail("file", "missing");
  spec_ = LevelFile::Read(engine::SceneFile::ContentRoot() / file);
  level = spec_.level;
  CheckPrefabs(spec_.file);
}

void LevelBuilder::RegisterMarkings(const LevelSpec& spec) {
  RoadMarkings m = Markings(spec);
  engine::MeshLibrary::Register(MarkingMesh(spec, "edges"), std::make_shared<engine::MeshData>(m.EdgeLines(kMarkingHeight)));
  engine::MeshLibrary::Register(MarkingMesh(spec, "dashes"), std::make_shared<engine::MeshData>(m.CentreDashes(kMarkingHeight)));
}

// The order matters: the meshes are registered before objects that refer to them by name are
// spawned, and the children exist before the attached components read paths such as "./StPt".
void LevelBuilder::Awake() {
  RegisterMarkings(spec_);
  engine::GameObject* root = gameObject();
  engine::Scene& scene = *root->scene();
  for (const json& child : Children(spec_)) engine::SceneFile::Spawn(child, spec_.file, scene, root);
  // The level's own components read their fields like any scene component, so paths resolve
  // below the root and errors name the level file. They wake up right after this one.
  auto attach = [&](const char* type, const json& fields) {
    engine::Component* c = root->AddComponentRaw(engine::ComponentRegistry::Create(type), false);
    engine::FieldReader fr(fields, spec_.file + ":" + type, scene, root);
    c->Load(fr);
    fr.CheckAllRead();
  };
  attach("LevelDataHandler", DataFields(spec_));
  attach("AutopilotRoute", RouteFields(spec_));
}
