/*
 * Copies members of a parsed JSON object into typed fields. Each Read looks up its key, leaves the
 * field alone when the key is absent, checks the type and range, and assigns last. Failures throw
 * with the member's dotted path, so fields read earlier in the same record keep their new values.
 * The object is held by reference and must outlive the reader.
 */
#include "kit/core/JsonFields.h"

#include <cmath>

JsonFields::JsonFields(const nlohmann::json& object, std::string path) : object_(object), path_(std::move(path)) {
  // Without this check, find on an array or number would report every key as absent and the record
  // would silently keep its defaults. The message uses path_ because path has already been moved
  // from.
  if (!object_.is_object()) throw JsonShapeError((path_.empty() ? std::string("document") : path_) + ": expected an object");
}

const nlohmann::json* JsonFields::Find(const char* key) const {
  auto it = object_.find(key);
  return it == object_.end() ? nullptr : &*it;
}

std::string JsonFields::Path(const char* key) const { return path_.empty() ? key : path_ + "." + key; }

void JsonFields::Fail(const char* key, const char* expected) const {
  throw JsonShapeError(Path(key) + ": expected " + expected);
}

bool JsonFields::ToInt(const nlohmann::json& v, int& out) {
  // Unsigned values must be tested first, as is_number_integer is true for them too:
  // 18446744073709551615 read as int64 would turn into -1 and pass the range check.
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(u);
    return true;
  }
  if (!v.is_number_integer()) return false;
  auto i = v.get<std::int64_t>();
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(i);
  return true;
}

void JsonFields::Read(const char* key, bool& out) const {
  const nlohmann::json* v = Find(key);
  if (!v) return;
  if (!v->is_boolean()) Fail(key, "true or false");
  out = v->get<bool>();
}

void JsonFields::Read(const char* key, int& out) const {
  const nlohmann::json* v = Find(key);
  if (!v) return;
  if (!ToInt(*v, out)) Fail(key, "a whole number in 32-bit range");
}

void JsonFields::Read(const char* key, float& out) const {
  const nlohmann::json* v = Find(key);
  if (!v) return;
  if (!v->is_number()) Fail(key, "a number");
  double d = v->get<double>();
  // A finite double can still be too large: 1e39 exceeds the float maximum of about 3.4e38.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) Fail(key, "a number in float range");
  out = static_cast<float>(d);
}

void JsonFields::Read(const char* key, std::string& out) const {
  const nlohmann::json* v = Find(key);
  if (!v) return;
  if (!v->is_string()) Fail(key, "a string");
  out = v->get<std::string>();
}

void JsonFields::Read(const char* key, std::vector<int>& out) const {
  const nlohmann::json* v = Find(key);
  if (!v) return;
  if (!v->is_array()) Fail(key, "an array of whole numbers");
  // Collected aside so that a bad element leaves the field whole: [1, 2.5] throws at the second
  // item with out unchanged.
  std::vector<int> items;
  items.reserve(v->size());
  for (const auto& e : *v) {
    int x = 0;
    if (!ToInt(e, x)) Fail(key, "an array of whole numbers in 32-bit range");
    items.push_back(x);
  }
  out = std::move(items);
}

void JsonFields::Read(const char* key, std::vector<std::string>& out) const {
  const nlohmann::json* v = Find(key);
  if (!v) return;
  if (!v->is_array()) Fail(key, "an array of strings");
  std::vector<std::string> items;
  items.reserve(v->size());
  for (const auto& e : *v) {
    if (!e.is_string()) Fail(key, "an array of strings");
    items.push_back(e.get<std::string>());
  }
  out = std::move(items);
}
