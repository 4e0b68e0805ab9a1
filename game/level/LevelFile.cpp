/*
 * Turns a level's JSON file into a checked LevelSpec. Read loads and parses the text, then Parse
 * binds it to the struct and tests the level and truck numbers against the limits it is given.
 * What each part may contain is described by the Binding functions, which also check the rules
 * that need several members at once. Each binding is built on first use and kept for later files.
 */
#include "game/level/LevelFile.h"

#include <fstream>
#include <sstream>

#include "engine/core/ContentError.h"
#include "engine/platform/Settings.h"

using engine::JsonAt;
using engine::JsonBinding;
using engine::JsonRules;

namespace {

// Written as "not above 0" rather than "0 or less" so that NaN, which fails every comparison, is
// refused too.
void Positive(const JsonAt& at, const char* key, float v) {
  if (!(v > 0.0f)) at.Member(key).Fail("must be above 0");
}

void PositiveSides(const JsonAt& at, glm::vec2 size) {
  if (size.x <= 0.0f || size.y <= 0.0f) at.Member("size").Fail("both sides must be above 0");
}

void PositiveSides(const JsonAt& at, glm::vec3 size) {
  if (size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f) at.Member("size").Fail("every side must be above 0");
}

// A pose kept flat in the object that owns it ({position, heading, ...}).
template <class T>
JsonBinding<T>& AddPose(JsonBinding<T>& b) {
  // The JSON keeps position and heading beside the owner's other members, while the struct nests
  // them in `pose`. The `-> auto&` makes the accessors return references into the object; without
  // it they would return copies and nothing read would be stored. The builder is returned so the
  // caller can go on adding members.
  return b.Add("position", [](auto& t) -> auto& { return t.pose.position; })
      .Required()
      .Add("heading", [](auto& t) -> auto& { return t.pose.heading; });
}

// The lists may be longer than i_TotalEndPoints but not shorter. A total of 3 with two allowances
// fails with "2 allowances for i_TotalEndPoints = 3".
void CheckCounts(const LevelSpec& s, const JsonAt& at) {
  if (s.i_TotalEndPoints < 1) at.Member("i_TotalEndPoints").Fail("a level needs at least one end point");
  size_t total = static_cast<size_t>(s.i_TotalEndPoints);
  if (s.i_TimeArrarForLevels.size() < total)
    at.Member("i_TimeArrarForLevels").Fail(std::to_string(s.i_TimeArrarForLevels.size()) +
                                           " allowances for i_TotalEndPoints = " + std::to_string(total));
  if (s.endPoints.size() < total)
    at.Member("endPoints").Fail(std::to_string(s.endPoints.size()) + " end points for i_TotalEndPoints = " + std::to_string(total));
  // Goes through the whole list, so a spare allowance beyond the total must be above 0 as well.
  for (size_t i = 0; i < s.i_TimeArrarForLevels.size(); ++i)
    if (s.i_TimeArrarForLevels[i] <= 0) at.Member("i_TimeArrarForLevels").Item(i).Fail("must be above 0 seconds");
}

}  // namespace

const JsonBinding<GroundPose>& GroundPose::Binding() {
  static const auto b = JsonBinding<GroundPose>(JsonRules::Content())
                            .Add("position", &GroundPose::position)
                            .Required()
                            .Add("heading", &GroundPose::heading);
  return b;
}

const JsonBinding<LevelSpec::EndPoint>& LevelSpec::EndPoint::Binding() {
  // Built inside a lambda because AddPose takes a non-const reference and needs a named binding;
  // the temporary that starts the other chains could not be passed to it.
  static const auto b = [] {
    JsonBinding<EndPoint> t(JsonRules::Content());
    AddPose(t)
        .Add("resetter", &EndPoint::resetter)
        .Required("an end point needs the pose a parked truck is put at")
        .Add("route", &EndPoint::route)
        .Required()
        .Check([](const EndPoint& e, const JsonAt& at) {
          // Refuses a route that is present but empty, which leaves code that follows it a first
          // point to head for.
          if (e.route.empty()) at.Member("route").Fail("needs at least 1 points");
        });
    return t;
  }();
  return b;
}

const JsonBinding<LevelSpec::ResetPoint>& LevelSpec::ResetPoint::Binding() {
  static const auto b = [] {
    JsonBinding<ResetPoint> t(JsonRules::Content());
    // The width is optional, and the check looks at the value in the struct, so the default has to
    // be above 0 too.
    AddPose(t).Add("width", &ResetPoint::width).Check([](const ResetPoint& r, const JsonAt& at) {
      Positive(at, "width", r.width);
    });
    return t;
  }();
  return b;
}

const JsonBinding<LevelSpec::Zone>& LevelSpec::Zone::Binding() {
  static const auto b = JsonBinding<Zone>(JsonRules::Content())
                            .Add("position", &Zone::position)
                            .Required()
                            .Add("size", &Zone::size)
                            .Required()
                            .Add("heading", &Zone::heading)
                            .Check([](const Zone& z, const JsonAt& at) { PositiveSides(at, z.size); });
  return b;
}

const JsonBinding<LevelSpec::Hill>& LevelSpec::Hill::Binding() {
  // A hill has no heading here, unlike zones and buildings, so a level file cannot turn one.
  static const auto b = JsonBinding<Hill>(JsonRules::Content())
                            .Add("position", &Hill::position)
                            .Required()
                            .Add("size", &Hill::size)
                            .Required()
                            .Check([](const Hill& h, const JsonAt& at) { PositiveSides(at, h.size); });
  return b;
}

const JsonBinding<LevelSpec::Building>& LevelSpec::Building::Binding() {
  static const auto b = JsonBinding<Building>(JsonRules::Content())
                            .Add("position", &Building::position)
                            .Required()
                            .Add("size", &Building::size)
                            .Required()
                            .Add("heading", &Building::heading)
                            .Add("color", &Building::color)
                            .Check([](const Building& s, const JsonAt& at) { PositiveSides(at, s.size); });
  return b;
}

const JsonBinding<LevelSpec::Segment>& LevelSpec::Segment::Binding() {
  static const auto b = JsonBinding<Segment>(JsonRules::Content())
                            .Add("from", &Segment::from)
                            .Required()
                            .Add("to", &Segment::to)
                            .Required()
                            .Check([](const Segment& s, const JsonAt& at) {
                              // Two ends that nearly coincide give no usable direction. Ends 0.4
                              // apart are refused, while exactly 0.5 passes.
                              if (glm::distance(s.from, s.to) < 0.5f) at.Member("to").Fail("a segment needs some length");
                            });
  return b;
}

const JsonBinding<LevelSpec::Ground>& LevelSpec::Ground::Binding() {
  static const auto b = JsonBinding<Ground>(JsonRules::Content())
                            .Add("center", &Ground::center)
                            .Required()
                            .Add("size", &Ground::size)
                            .Required()
                            .Check([](const Ground& g, const JsonAt& at) { PositiveSides(at, g.size); });
  return b;
}

const JsonBinding<LevelSpec>& LevelSpec::Binding() {
  // Required() applies to the member added just before it, so a new member must not be put between
  // the two. The file's path is not bound here because Parse fills it in. The end point list is
  // not marked required, yet a level without it still fails: the total must be at least 1, and
  // CheckCounts then finds 0 end points.
  static const auto b = JsonBinding<LevelSpec>(JsonRules::Content())
                            .Add("level", &LevelSpec::level)
                            .Required()
                            .Add("truckReq", &LevelSpec::truckReq)
                            .Required()
                            .Add("truckReqString", &LevelSpec::truckReqString)
                            .Required()
                            .Add("TimeToComplete", &LevelSpec::TimeToComplete)
                            .Required()
                            .Add("ground", &LevelSpec::ground)
                            .Required()
                            .Add("start", &LevelSpec::start)
                            .Required()
                            .Add("roadWidth", &LevelSpec::roadWidth)
                            .Add("i_TotalEndPoints", &LevelSpec::i_TotalEndPoints)
                            .Required()
                            .Add("i_TimeArrarForLevels", &LevelSpec::i_TimeArrarForLevels)
                            .Required()
                            .Add("endPoints", &LevelSpec::endPoints)
                            .Add("resetPoints", &LevelSpec::resetPoints)
                            .Add("water", &LevelSpec::water)
                            .Add("hills", &LevelSpec::hills)
                            .Add("buildings", &LevelSpec::buildings)
                            .Add("trees", &LevelSpec::trees)
                            .Add("fences", &LevelSpec::fences)
                            .Add("roads", &LevelSpec::roads)
                            .Add("hideObjects", &LevelSpec::hideObjects)
                            .Check([](const LevelSpec& s, const JsonAt& at) {
                              if (s.TimeToComplete <= 0) at.Member("TimeToComplete").Fail("must be above 0 seconds");
                              // A level may leave the road width out, but a width it does give
                              // must be above 0.
                              Positive(at, "roadWidth", s.roadWidth);
                              CheckCounts(s, at);
                            });
  return b;
}

LevelSpec LevelFile::Parse(const nlohmann::json& json, const std::string& file, int levelCount, int truckCount) {
  // Carries the file name into the error messages, so a content mistake can be traced to its file
  // and member.
  JsonAt at(file);
  LevelSpec s = engine::FromJson<LevelSpec>(json, at);
  s.file = file;
  // These limits come from the caller, so they cannot sit in the shared static binding. With 15
  // levels, 1 and 15 pass while 0 and 16 are refused.
  if (s.level < 1 || s.level > levelCount) at.Member("level").Fail("must be 1.." + std::to_string(levelCount));
  if (s.truckReq < 1 || s.truckReq > truckCount)
    at.Member("truckReq").Fail("truck number must be 1.." + std::to_string(truckCount));
  return s;
}

LevelSpec LevelFile::Read(const std::filesystem::path& path) {
  // Binary mode keeps the bytes as they are on disk, so positions in a parser message match the
  // file.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw engine::ContentError(path.string() + ": cannot be read");
  std::stringstream ss;
  ss << in.rdbuf();
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(ss.str());
  } catch (const nlohmann::json::exception& e) {
    // The parser's own exception is turned into a ContentError that starts with the path, so an
    // unreadable file and malformed JSON reach the caller as the same type.
    throw engine::ContentError(path.string() + ": not valid JSON (" + e.what() + ")");
  }
  // Without settings the limits are 15 levels and 8 trucks. A game with more needs both settings
  // raised, or its higher-numbered levels and trucks are refused.
  return Parse(doc, path.string(), engine::Settings::GetInt("Game.levelCount", 15),
               engine::Settings::GetInt("Game.truckCount", 8));
}
