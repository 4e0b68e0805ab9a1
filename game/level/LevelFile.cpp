#include "game/level/LevelFile.h"

#include <fstream>
#include <sstream>

#include "engine/core/ContentError.h"
#include "engine/platform/Settings.h"
#include "game/level/JsonFields.h"

namespace {

GroundPose ReadPose(JsonFields f) {
  GroundPose p;
  p.position = f.Point("position");
  p.heading = f.Number("heading", 0.0f);
  f.Done();
  return p;
}

void Positive(JsonFields& f, const std::string& key, float v) {
  if (!(v > 0.0f)) f.Fail(key, "must be above 0");
}

LevelSpec::EndPoint ReadEndPoint(JsonFields f) {
  LevelSpec::EndPoint e;
  e.pose.position = f.Point("position");
  e.pose.heading = f.Number("heading", 0.0f);
  if (!f.Has("resetter")) f.Fail("resetter", "missing: an end point needs the pose a parked truck is put at");
  e.resetter = ReadPose(f.Object("resetter"));
  e.route = f.Points("route", 1);
  f.Done();
  return e;
}

LevelSpec::ResetPoint ReadResetPoint(JsonFields f) {
  LevelSpec::ResetPoint r;
  r.pose.position = f.Point("position");
  r.pose.heading = f.Number("heading", 0.0f);
  r.width = f.Number("width", r.width);
  Positive(f, "width", r.width);
  f.Done();
  return r;
}

LevelSpec::Zone ReadZone(JsonFields f) {
  LevelSpec::Zone z;
  z.position = f.Point("position");
  z.size = f.Point("size");
  z.heading = f.Number("heading", 0.0f);
  if (z.size.x <= 0.0f || z.size.y <= 0.0f) f.Fail("size", "both sides must be above 0");
  f.Done();
  return z;
}

LevelSpec::Hill ReadHill(JsonFields f) {
  LevelSpec::Hill h;
  h.position = f.Point("position");
  h.size = f.Vec3("size");
  if (h.size.x <= 0.0f || h.size.y <= 0.0f || h.size.z <= 0.0f) f.Fail("size", "every side must be above 0");
  f.Done();
  return h;
}

LevelSpec::Building ReadBuilding(JsonFields f) {
  LevelSpec::Building b;
  b.position = f.Point("position");
  b.size = f.Vec3("size");
  b.heading = f.Number("heading", 0.0f);
  b.color = f.Colour("color", b.color);
  if (b.size.x <= 0.0f || b.size.y <= 0.0f || b.size.z <= 0.0f) f.Fail("size", "every side must be above 0");
  f.Done();
  return b;
}

LevelSpec::Segment ReadSegment(JsonFields f) {
  LevelSpec::Segment s{f.Point("from"), f.Point("to")};
  if (glm::distance(s.from, s.to) < 0.5f) f.Fail("to", "a segment needs some length");
  f.Done();
  return s;
}

template <class T, class Fn>
std::vector<T> ReadAll(JsonFields& doc, const std::string& key, Fn read) {
  std::vector<T> out;
  for (JsonFields& f : doc.Objects(key, false)) out.push_back(read(f));
  return out;
}

void CheckCounts(JsonFields& doc, const LevelSpec& s) {
  if (s.i_TotalEndPoints < 1) doc.Fail("i_TotalEndPoints", "a level needs at least one end point");
  size_t total = static_cast<size_t>(s.i_TotalEndPoints);
  if (s.i_TimeArrarForLevels.size() < total)
    doc.Fail("i_TimeArrarForLevels", std::to_string(s.i_TimeArrarForLevels.size()) +
                                         " allowances for i_TotalEndPoints = " + std::to_string(total));
  if (s.endPoints.size() < total)
    doc.Fail("endPoints", std::to_string(s.endPoints.size()) + " end points for i_TotalEndPoints = " + std::to_string(total));
  for (size_t i = 0; i < s.i_TimeArrarForLevels.size(); ++i)
    if (s.i_TimeArrarForLevels[i] <= 0) doc.Fail("i_TimeArrarForLevels[" + std::to_string(i) + "]", "must be above 0 seconds");
}

}  // namespace

LevelSpec LevelFile::Parse(const nlohmann::json& json, const std::string& file, int levelCount, int truckCount) {
  JsonFields doc(json, file);
  LevelSpec s;
  s.file = file;
  s.level = doc.Integer("level");
  if (s.level < 1 || s.level > levelCount) doc.Fail("level", "must be 1.." + std::to_string(levelCount));
  s.truckReq = doc.Integer("truckReq");
  if (s.truckReq < 1 || s.truckReq > truckCount) doc.Fail("truckReq", "truck number must be 1.." + std::to_string(truckCount));
  s.truckReqString = doc.Text("truckReqString");
  s.TimeToComplete = doc.Integer("TimeToComplete");
  if (s.TimeToComplete <= 0) doc.Fail("TimeToComplete", "must be above 0 seconds");
  JsonFields ground = doc.Object("ground");
  s.groundCenter = ground.Point("center");
  s.groundSize = ground.Point("size");
  if (s.groundSize.x <= 0.0f || s.groundSize.y <= 0.0f) ground.Fail("size", "both sides must be above 0");
  ground.Done();
  s.start = ReadPose(doc.Object("start"));
  s.roadWidth = doc.Number("roadWidth", s.roadWidth);
  Positive(doc, "roadWidth", s.roadWidth);
  s.i_TotalEndPoints = doc.Integer("i_TotalEndPoints");
  s.i_TimeArrarForLevels = doc.Integers("i_TimeArrarForLevels");
  s.endPoints = ReadAll<LevelSpec::EndPoint>(doc, "endPoints", ReadEndPoint);
  CheckCounts(doc, s);
  s.resetPoints = ReadAll<LevelSpec::ResetPoint>(doc, "resetPoints", ReadResetPoint);
  s.water = ReadAll<LevelSpec::Zone>(doc, "water", ReadZone);
  s.hills = ReadAll<LevelSpec::Hill>(doc, "hills", ReadHill);
  s.buildings = ReadAll<LevelSpec::Building>(doc, "buildings", ReadBuilding);
  s.fences = ReadAll<LevelSpec::Segment>(doc, "fences", ReadSegment);
  s.roads = ReadAll<LevelSpec::Segment>(doc, "roads", ReadSegment);
  if (doc.Has("trees")) s.trees = doc.Points("trees", 0);
  s.hideObjects = doc.Texts("hideObjects");
  doc.Done();
  return s;
}

LevelSpec LevelFile::Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw engine::ContentError(path.string() + ": cannot be read");
  std::stringstream ss;
  ss << in.rdbuf();
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(ss.str());
  } catch (const nlohmann::json::exception& e) {
    throw engine::ContentError(path.string() + ": not valid JSON (" + e.what() + ")");
  }
  return Parse(doc, path.string(), engine::Settings::GetInt("Game.levelCount", 15),
               engine::Settings::GetInt("Game.truckCount", 8));
}
