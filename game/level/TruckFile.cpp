#include "game/level/TruckFile.h"

#include <fstream>
#include <sstream>

#include "engine/core/ContentError.h"
#include "game/level/JsonFields.h"

namespace {

float Positive(JsonFields& f, const std::string& key, float fallback) {
  float v = f.Number(key, fallback);
  if (!(v > 0.0f)) f.Fail(key, "must be above 0");
  return v;
}

int NotNegative(JsonFields& f, const std::string& key) {
  int v = f.Integer(key);
  if (v < 0) f.Fail(key, "must not be negative");
  return v;
}

TruckSpec ReadTruck(JsonFields f) {
  TruckSpec t;
  t.name = f.Text("name");
  t.speed = NotNegative(f, "speed");
  if (t.speed < 10) f.Fail("speed", "a truck needs a top speed of at least 10 km/h");
  t.gallonsCapacity = NotNegative(f, "gallonsCapacity");
  t.videoToUnlock = NotNegative(f, "videoToUnlock");
  t.BuyCost = NotNegative(f, "BuyCost");
  t.mass = Positive(f, "mass", t.mass);
  t.engineForce = Positive(f, "engineForce", t.engineForce);
  t.brakeForce = Positive(f, "brakeForce", t.brakeForce);
  t.maxSteer = Positive(f, "maxSteer", t.maxSteer);
  t.steerRate = Positive(f, "steerRate", t.steerRate);
  t.wheelRadius = Positive(f, "wheelRadius", t.wheelRadius);
  t.wheelbase = Positive(f, "wheelbase", t.wheelbase);
  t.track = Positive(f, "track", t.track);
  t.rearAxles = f.Integer("rearAxles", t.rearAxles);
  if (t.rearAxles < 1 || t.rearAxles > 2) f.Fail("rearAxles", "must be 1 or 2");
  t.cabColor = f.Colour("cabColor", t.cabColor);
  t.bodyColor = f.Colour("bodyColor", t.bodyColor);
  JsonFields trailer = f.Object("trailer");
  t.trailerLength = Positive(trailer, "length", t.trailerLength);
  if (t.trailerLength < 5.0f || t.trailerLength > 16.0f) trailer.Fail("length", "must be 5..16 m");
  t.trailerMass = Positive(trailer, "mass", t.trailerMass);
  t.trailerColor = trailer.Colour("color", t.trailerColor);
  trailer.Done();
  f.Done();
  return t;
}

}  // namespace

std::vector<TruckSpec> TruckFile::Parse(const nlohmann::json& json, const std::string& file) {
  JsonFields doc(json, file);
  std::vector<TruckSpec> out;
  for (JsonFields& t : doc.Objects("trucks", true)) out.push_back(ReadTruck(t));
  if (out.empty()) doc.Fail("trucks", "no trucks");
  doc.Done();
  return out;
}

std::vector<TruckSpec> TruckFile::Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw engine::ContentError(path.string() + ": cannot be read");
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    return Parse(nlohmann::json::parse(ss.str()), path.string());
  } catch (const nlohmann::json::parse_error& e) {
    throw engine::ContentError(path.string() + ": not valid JSON (" + e.what() + ")");
  }
}
