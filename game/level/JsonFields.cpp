/*
 * Reads the members of one JSON object by key, checking presence and type before converting. Each
 * getter notes its key in a shared set, even when the member turns out to be absent, and Done()
 * compares the object's members with that set, so it must come after the last getter. Object() and
 * Objects() hand out child readers with their own set and a longer path, so each child needs its
 * own Done() call. The readers keep a reference to the JSON, which must outlive them.
 */
#include "game/level/JsonFields.h"

#include "engine/core/ContentError.h"
#include "engine/core/FieldReader.h"

JsonFields::JsonFields(const nlohmann::json& value, std::string file, std::string path)
    : value_(value), file_(std::move(file)), path_(std::move(path)) {
  if (!value_.is_object()) throw engine::ContentError(file_ + ": " + (path_.empty() ? "document" : path_) + ": expected an object");
}

// A member set to null counts as absent, so optional getters return their fallback for it and
// required ones report it missing.
bool JsonFields::Has(const std::string& key) const { return value_.contains(key) && !value_.at(key).is_null(); }

void JsonFields::Fail(const std::string& key, const std::string& problem) const {
  throw engine::ContentError(file_ + ": " + Path(key) + ": " + problem);
}

const nlohmann::json& JsonFields::Member(const std::string& key) {
  read_.insert(key);
  if (!Has(key)) Fail(key, "missing");
  return value_.at(key);
}

float JsonFields::Number(const std::string& key) {
  const auto& v = Member(key);
  if (!v.is_number()) Fail(key, "expected a number");
  return v.get<float>();
}

// Marks the key here because the required overload, which would mark it, is not reached when the
// fallback is used. A member of the wrong type still throws rather than falling back.
float JsonFields::Number(const std::string& key, float fallback) {
  read_.insert(key);
  return Has(key) ? Number(key) : fallback;
}

// Accepts 3 but not 3.0, which the JSON library parses as a floating-point value.
int JsonFields::Integer(const std::string& key) {
  const auto& v = Member(key);
  if (!v.is_number_integer()) Fail(key, "expected a whole number");
  return v.get<int>();
}

int JsonFields::Integer(const std::string& key, int fallback) {
  read_.insert(key);
  return Has(key) ? Integer(key) : fallback;
}

std::string JsonFields::Text(const std::string& key) {
  const auto& v = Member(key);
  if (!v.is_string()) Fail(key, "expected a string");
  return v.get<std::string>();
}

std::string JsonFields::Text(const std::string& key, const std::string& fallback) {
  read_.insert(key);
  return Has(key) ? Text(key) : fallback;
}

glm::vec4 JsonFields::Colour(const std::string& key, glm::vec4 fallback) {
  read_.insert(key);
  if (!Has(key)) return fallback;
  glm::vec4 out;
  if (!engine::ParseColor(value_.at(key), out)) Fail(key, "expected a colour \"#RRGGBB\"");
  return out;
}

glm::vec2 JsonFields::AsPoint(const nlohmann::json& v, const JsonFields& owner, const std::string& key) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) owner.Fail(key, "expected [x, z]");
  return {v[0].get<float>(), v[1].get<float>()};
}

glm::vec2 JsonFields::Point(const std::string& key) { return AsPoint(Member(key), *this, key); }

glm::vec3 JsonFields::Vec3(const std::string& key) {
  const auto& v = Member(key);
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
    Fail(key, "expected [x, y, z]");
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

std::vector<glm::vec2> JsonFields::Points(const std::string& key, size_t minimum) {
  const auto& v = Member(key);
  if (!v.is_array()) Fail(key, "expected an array of [x, z] points");
  if (v.size() < minimum) Fail(key, "needs at least " + std::to_string(minimum) + " points");
  std::vector<glm::vec2> out;
  // The index goes into the key, so a bad second point of "route" is reported as "route[1]" under
  // this reader's path.
  for (size_t i = 0; i < v.size(); ++i) out.push_back(AsPoint(v[i], *this, key + "[" + std::to_string(i) + "]"));
  return out;
}

std::vector<int> JsonFields::Integers(const std::string& key) {
  const auto& v = Member(key);
  if (!v.is_array()) Fail(key, "expected an array of whole numbers");
  std::vector<int> out;
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number_integer()) Fail(key + "[" + std::to_string(i) + "]", "expected a whole number");
    out.push_back(v[i].get<int>());
  }
  return out;
}

// Optional, unlike Integers(): an absent or null list comes back empty.
std::vector<std::string> JsonFields::Texts(const std::string& key) {
  read_.insert(key);
  std::vector<std::string> out;
  if (!Has(key)) return out;
  const auto& v = value_.at(key);
  if (!v.is_array()) Fail(key, "expected an array of strings");
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_string()) Fail(key + "[" + std::to_string(i) + "]", "expected a string");
    out.push_back(v[i].get<std::string>());
  }
  return out;
}

JsonFields JsonFields::Object(const std::string& key) {
  const auto& v = Member(key);
  if (!v.is_object()) Fail(key, "expected an object");
  return JsonFields(v, file_, Path(key));
}

std::vector<JsonFields> JsonFields::Objects(const std::string& key, bool required) {
  read_.insert(key);
  std::vector<JsonFields> out;
  if (!Has(key)) {
    if (required) Fail(key, "missing");
    return out;
  }
  const auto& v = value_.at(key);
  if (!v.is_array()) Fail(key, "expected an array of objects");
  for (size_t i = 0; i < v.size(); ++i) {
    std::string at = key + "[" + std::to_string(i) + "]";
    if (!v[i].is_object()) Fail(at, "expected an object");
    // The index becomes part of the child's path: member "from" in the third entry of a top-level
    // "roads" is reported as "roads[2].from".
    out.emplace_back(v[i], file_, Path(at));
  }
  return out;
}

// Throws at the first member no getter asked for; a member that was asked for but is null passes,
// since its key was marked.
void JsonFields::Done() const {
  for (const auto& [key, v] : value_.items())
    if (!read_.count(key)) Fail(key, "unknown member");
}
