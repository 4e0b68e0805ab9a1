/*
 * Checks a JSON value's type and range before storing it, and reports a mismatch through
 * JsonAt::Fail, which throws with the value's path. The scalar readers leave the target untouched
 * on failure. The vec2 and vec3 readers share ToFloats, while colours go through ParseColor.
 */
#include "engine/core/JsonValue.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/FieldReader.h"

namespace engine {

namespace {

bool ToInt(const nlohmann::json& v, int& out) {
  // The library keeps parsed non-negative integers as unsigned, so the upper bound is tested
  // before any signed cast: 3000000000 is refused instead of turning negative.
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(u);
    return true;
  }
  // A number written as 2.0 is stored as floating point, so it is refused too.
  if (!v.is_number_integer()) return false;
  auto i = v.get<std::int64_t>();
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(i);
  return true;
}

// A fixed-length array of numbers, each within float range.
template <int N>
bool ToFloats(const nlohmann::json& j, float* out) {
  if (!j.is_array() || j.size() != N) return false;
  for (int i = 0; i < N; ++i) {
    if (!j[i].is_number()) return false;
    double d = j[i].get<double>();
    // Tested as a double, since 1e39 is beyond float range and casting it would be undefined.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    // Items are stored one by one: [1, "x"] fails with out[0] already set to 1.
    out[i] = static_cast<float>(d);
  }
  return true;
}

}  // namespace

void JsonValue<bool>::Read(const nlohmann::json& j, bool& out, const JsonAt& at) {
  if (!j.is_boolean()) at.Fail("expected true or false");
  out = j.get<bool>();
}

void JsonValue<int>::Read(const nlohmann::json& j, int& out, const JsonAt& at) {
  if (!ToInt(j, out)) at.Fail("expected a whole number in 32-bit range");
}

void JsonValue<float>::Read(const nlohmann::json& j, float& out, const JsonAt& at) {
  if (!j.is_number()) at.Fail("expected a number");
  double d = j.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) at.Fail("expected a number in float range");
  out = static_cast<float>(d);
}

void JsonValue<std::string>::Read(const nlohmann::json& j, std::string& out, const JsonAt& at) {
  if (!j.is_string()) at.Fail("expected a string");
  out = j.get<std::string>();
}

void JsonValue<glm::vec2>::Read(const nlohmann::json& j, glm::vec2& out, const JsonAt& at) {
  if (!ToFloats<2>(j, &out.x)) at.Fail("expected [x, z]");
}

void JsonValue<glm::vec3>::Read(const nlohmann::json& j, glm::vec3& out, const JsonAt& at) {
  if (!ToFloats<3>(j, &out.x)) at.Fail("expected [x, y, z]");
}

void JsonValue<glm::vec4>::Read(const nlohmann::json& j, glm::vec4& out, const JsonAt& at) {
  if (!ParseColor(j, out)) at.Fail("expected a colour (\"#RRGGBB\" or [r,g,b(,a)])");
}

}  // namespace engine
