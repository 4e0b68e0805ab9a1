/*
 * Turns the truck list's JSON into TruckSpec values and refuses content outside the allowed
 * ranges. Read loads the text, parses it and hands the document to Parse, which binds the root
 * object through TruckList. The bindings of TruckSpec and its Trailer tie member names to fields
 * and add the range checks. Unreadable files and malformed JSON both leave Read as a ContentError
 * that carries the path.
 */
#include "game/level/TruckFile.h"

#include <fstream>
#include <sstream>

#include "engine/core/ContentError.h"

using engine::JsonAt;
using engine::JsonBinding;
using engine::JsonRules;

namespace {

// Written as a negated comparison so that NaN is refused too; v <= 0 would let it through.
void Positive(const JsonAt& at, const char* key, float v) {
  if (!(v > 0.0f)) at.Member(key).Fail("must be above 0");
}

void NotNegative(const JsonAt& at, const char* key, int v) {
  if (v < 0) at.Member(key).Fail("must not be negative");
}

void CheckTruck(const TruckSpec& t, const JsonAt& at) {
  NotNegative(at, "speed", t.speed);
  // The limit itself is accepted: 10 passes, 9 does not.
  if (t.speed < 10) at.Member("speed").Fail("a truck needs a top speed of at least 10 km/h");
  NotNegative(at, "gallonsCapacity", t.gallonsCapacity);
  NotNegative(at, "videoToUnlock", t.videoToUnlock);
  NotNegative(at, "BuyCost", t.BuyCost);
  // Each key must be spelled as in the binding, since it names the member in the error message.
  const std::pair<const char*, float> positives[] = {
      {"mass", t.mass},         {"engineForce", t.engineForce}, {"brakeForce", t.brakeForce},
      {"maxSteer", t.maxSteer}, {"steerRate", t.steerRate},     {"wheelRadius", t.wheelRadius},
      {"wheelbase", t.wheelbase}, {"track", t.track}};
  for (const auto& [key, v] : positives) Positive(at, key, v);
  // Only the two layouts pass; 0 and 3 are both refused.
  if (t.rearAxles < 1 || t.rearAxles > 2) at.Member("rearAxles").Fail("must be 1 or 2");
}

// The file's root: {"trucks": [...]}.
struct TruckList {
  std::vector<TruckSpec> trucks;
  static const JsonBinding<TruckList>& Binding() {
    // Built on the first call and shared afterwards, as are the other bindings here.
    static const auto b = JsonBinding<TruckList>(JsonRules::Content())
                              .Add("trucks", &TruckList::trucks)
                              .Required()
                              .Check([](const TruckList& l, const JsonAt& at) {
                                // Required covers a missing member; this covers one that is
                                // present but holds an empty list.
                                if (l.trucks.empty()) at.Member("trucks").Fail("no trucks");
                              });
    return b;
  }
};

}  // namespace

const JsonBinding<TruckSpec::Trailer>& TruckSpec::Trailer::Binding() {
  static const auto b = JsonBinding<Trailer>(JsonRules::Content())
                            .Add("length", &Trailer::length)
                            .Add("mass", &Trailer::mass)
                            .Add("color", &Trailer::color)
                            .Check([](const Trailer& t, const JsonAt& at) {
                              Positive(at, "length", t.length);
                              // Both ends are allowed: 5 and 16 pass, 16.5 fails. NaN would slip
                              // past these two comparisons, but the Positive check above refuses
                              // it.
                              if (t.length < 5.0f || t.length > 16.0f) at.Member("length").Fail("must be 5..16 m");
                              Positive(at, "mass", t.mass);
                            });
  return b;
}

const JsonBinding<TruckSpec>& TruckSpec::Binding() {
  // Required applies to the member added just before it: the name, the four truck page figures and
  // the trailer must be given. The handling and body members have defaults in TruckSpec. A new
  // ranged field needs its limit in CheckTruck as well as its entry here.
  static const auto b = JsonBinding<TruckSpec>(JsonRules::Content())
                            .Add("name", &TruckSpec::name)
                            .Required()
                            .Add("speed", &TruckSpec::speed)
                            .Required()
                            .Add("gallonsCapacity", &TruckSpec::gallonsCapacity)
                            .Required()
                            .Add("videoToUnlock", &TruckSpec::videoToUnlock)
                            .Required()
                            .Add("BuyCost", &TruckSpec::BuyCost)
                            .Required()
                            .Add("mass", &TruckSpec::mass)
                            .Add("engineForce", &TruckSpec::engineForce)
                            .Add("brakeForce", &TruckSpec::brakeForce)
                            .Add("maxSteer", &TruckSpec::maxSteer)
                            .Add("steerRate", &TruckSpec::steerRate)
                            .Add("wheelRadius", &TruckSpec::wheelRadius)
                            .Add("wheelbase", &TruckSpec::wheelbase)
                            .Add("track", &TruckSpec::track)
                            .Add("rearAxles", &TruckSpec::rearAxles)
                            .Add("cabColor", &TruckSpec::cabColor)
                            .Add("bodyColor", &TruckSpec::bodyColor)
                            .Add("trailer", &TruckSpec::trailer)
                            .Required()
                            .Check(CheckTruck);
  return b;
}

// The file name only labels errors; nothing is opened here, so a document already in memory can be
// checked.
std::vector<TruckSpec> TruckFile::Parse(const nlohmann::json& json, const std::string& file) {
  return engine::FromJson<TruckList>(json, JsonAt(file)).trucks;
}

std::vector<TruckSpec> TruckFile::Read(const std::filesystem::path& path) {
  // Binary mode hands the parser the bytes as they are stored, without line-end translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw engine::ContentError(path.string() + ": cannot be read");
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    return Parse(nlohmann::json::parse(ss.str()), path.string());
  } catch (const nlohmann::json::parse_error& e) {
    // Only syntax errors are reworded here; faults found by the bindings pass through with their
    // own message.
    throw engine::ContentError(path.string() + ": not valid JSON (" + e.what() + ")");
  }
}
