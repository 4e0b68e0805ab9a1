/*
 * Reads typed values out of one JSON object and reports mistakes as ContentError, with the place
 * and key in the message. Getters fetch through Member, which also records the key as known; a
 * missing or null field gives the default, while a wrong type throws. Object fields hold paths
 * that Resolve looks up relative to the owning object or from the scene. Once the getters have
 * run, CheckAllRead rejects any key that none of them asked for.
 */
#include "engine/core/FieldReader.h"

#include <cctype>

#include "engine/core/Scene.h"

namespace engine {

FieldReader::FieldReader(const nlohmann::json& fields, std::string where, Scene& scene, GameObject* self)
    : fields_(fields), where_(std::move(where)), scene_(scene), self_(self) {
  // Counted as read from the start, so CheckAllRead accepts it without a getter asking for it.
  read_.insert("type");
}

// Always throws; the getters rely on that and go on to convert the value without a return after
// the call.
void FieldReader::Fail(const std::string& key, const std::string& problem) const {
  throw ContentError(where_ + "." + key + ": " + problem);
}

// An explicit null counts as absent. Asking here does not mark the key as read, so a field that is
// only tested still fails CheckAllRead.
bool FieldReader::Has(const std::string& key) const {
  return fields_.is_object() && fields_.contains(key) && !fields_.at(key).is_null();
}

const nlohmann::json* FieldReader::Member(const std::string& key) {
  // Recorded even when the field is absent, since the set holds what the reader knows, not what
  // the content has.
  read_.insert(key);
  if (!Has(key)) return nullptr;
  return &fields_.at(key);
}

float FieldReader::Float(const std::string& key, float def) {
  const auto* v = Member(key);
  if (!v) return def;
  if (!v->is_number()) Fail(key, "expected a number");
  return v->get<float>();
}

int FieldReader::Int(const std::string& key, int def) {
  const auto* v = Member(key);
  if (!v) return def;
  // A JSON number written as 3.0 is a float and is refused here, while Float accepts both 3 and
  // 3.0.
  if (!v->is_number_integer()) Fail(key, "expected an integer");
  return v->get<int>();
}

bool FieldReader::Bool(const std::string& key, bool def) {
  const auto* v = Member(key);
  if (!v) return def;
  if (!v->is_boolean()) Fail(key, "expected true or false");
  return v->get<bool>();
}

std::string FieldReader::String(const std::string& key, const std::string& def) {
  const auto* v = Member(key);
  if (!v) return def;
  if (!v->is_string()) Fail(key, "expected a string");
  return v->get<std::string>();
}

template <int N>
static glm::vec<N, float> ReadVec(FieldReader& r, const std::string& key, const nlohmann::json* v,
                                  glm::vec<N, float> def) {
  if (!v) return def;
  // The length must match exactly: a Vec3 field given [1, 2] fails instead of filling in the rest.
  if (!v->is_array() || v->size() != N) r.Fail(key, "expected an array of " + std::to_string(N) + " numbers");
  glm::vec<N, float> out;
  for (int i = 0; i < N; ++i) {
    const auto& e = (*v)[static_cast<size_t>(i)];
    if (!e.is_number()) r.Fail(key, "expected an array of " + std::to_string(N) + " numbers");
    out[i] = e.get<float>();
  }
  return out;
}

glm::vec2 FieldReader::Vec2(const std::string& key, glm::vec2 def) { return ReadVec<2>(*this, key, Member(key), def); }
glm::vec3 FieldReader::Vec3(const std::string& key, glm::vec3 def) { return ReadVec<3>(*this, key, Member(key), def); }

// Returns false and leaves `out` untouched on bad input. "#FF8000" gives (1, 0.502, 0, 1), and two
// more digits set the alpha.
bool ParseColor(const nlohmann::json& v, glm::vec4& out) {
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    // Checked up front because stoi would throw on "G1" and quietly read "1G" as 1.
    for (size_t i = 1; i < s.size(); ++i)
      if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    auto byte = [&](size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16) / 255.0f; };
    out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
    return true;
  }
  if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
  for (const auto& e : v)
    if (!e.is_number()) return false;
  // Array components are used as given, neither divided by 255 nor clamped.
  out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
  return true;
}

glm::vec4 FieldReader::Color(const std::string& key, glm::vec4 def) {
  const auto* v = Member(key);
  if (!v) return def;
  glm::vec4 out;
  if (!ParseColor(*v, out)) Fail(key, "expected a colour (\"#RRGGBB\" or [r,g,b(,a)])");
  return out;
}

// `check` is the json type test each element must pass; a failure names the element, as in
// "key[2]".
template <class T>
static std::vector<T> ReadArray(FieldReader& r, const std::string& key, const nlohmann::json* v,
                                bool (nlohmann::json::*check)() const noexcept, const char* what) {
  std::vector<T> out;
  if (!v) return out;
  if (!v->is_array()) r.Fail(key, std::string("expected an array of ") + what);
  for (size_t i = 0; i < v->size(); ++i) {
    if (!((*v)[i].*check)()) r.Fail(key + "[" + std::to_string(i) + "]", std::string("expected ") + what);
    out.push_back((*v)[i].get<T>());
  }
  return out;
}

std::vector<int> FieldReader::IntArray(const std::string& key) {
  return ReadArray<int>(*this, key, Member(key), &nlohmann::json::is_number_integer, "integers");
}
std::vector<float> FieldReader::FloatArray(const std::string& key) {
  return ReadArray<float>(*this, key, Member(key), &nlohmann::json::is_number, "numbers");
}
std::vector<std::string> FieldReader::StringArray(const std::string& key) {
  return ReadArray<std::string>(*this, key, Member(key), &nlohmann::json::is_string, "strings");
}

// "." is the object itself, "./A" lies below it, "../A" starts at its parent, and other paths
// start from the scene. Without a self object the "./" and "../" forms are looked up in the scene
// as written. Finding nothing throws, so the result is not null.
GameObject* FieldReader::Resolve(const std::string& key, const std::string& path) {
  GameObject* found = nullptr;
  if (path == ".") {
    found = self_;
  } else if (path.rfind("./", 0) == 0 && self_) {
    Transform* t = self_->transform().Find(path.substr(2));
    found = t ? t->gameObject() : nullptr;
  } else if (path.rfind("../", 0) == 0 && self_) {
    Transform* parent = self_->transform().parent();
    std::string rest = path.substr(3);
    if (parent) {
      Transform* t = rest.empty() ? parent : parent->Find(rest);
      found = t ? t->gameObject() : nullptr;
    } else {
      // A root object has no parent, so "../A" means A looked up from the scene.
      found = scene_.FindByPath(rest);
    }
  } else {
    found = scene_.FindByPath(path);
  }
  if (!found) Fail(key, "no object at path '" + path + "'");
  return found;
}

GameObject* FieldReader::Object(const std::string& key) {
  const auto* v = Member(key);
  if (!v) return nullptr;
  if (!v->is_string()) Fail(key, "expected an object path");
  return Resolve(key, v->get<std::string>());
}

std::vector<GameObject*> FieldReader::Objects(const std::string& key) {
  std::vector<GameObject*> out;
  const auto* v = Member(key);
  if (!v) return out;
  if (!v->is_array()) Fail(key, "expected an array of object paths");
  for (size_t i = 0; i < v->size(); ++i) {
    const auto& e = (*v)[i];
    if (e.is_null()) {
      // Null entries keep their place, so that indices still match the content's array.
      out.push_back(nullptr);
      continue;
    }
    if (!e.is_string()) Fail(key + "[" + std::to_string(i) + "]", "expected an object path");
    out.push_back(Resolve(key + "[" + std::to_string(i) + "]", e.get<std::string>()));
  }
  return out;
}

const nlohmann::json& FieldReader::Raw(const std::string& key) {
  // Static, so the returned reference stays valid when the field is absent.
  static const nlohmann::json kNull;
  const auto* v = Member(key);
  return v ? *v : kNull;
}

// Call it after every getter has run: a key not yet asked for is reported as unknown, which is how
// a misspelt field comes to light.
void FieldReader::CheckAllRead() const {
  if (!fields_.is_object()) return;
  for (const auto& [key, value] : fields_.items())
    if (!read_.count(key)) throw ContentError(where_ + "." + key + ": unknown field");
}

}  // namespace engine
