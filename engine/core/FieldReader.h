#pragma once
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"

namespace engine {

class Scene;

// Typed access to one component's fields in a scene file. Every failure throws a ContentError that
// names the file and the path of the member; fields that no reader asked for are reported too, so
// a misspelt field name is caught instead of silently ignored.
class FieldReader {
 public:
  FieldReader(const nlohmann::json& fields, std::string where, Scene& scene, GameObject* self);

  // Whether the member is given (null counts as not given).
  bool Has(const std::string& key) const;
  // Typed members; def when absent, a ContentError when of the wrong type.
  float Float(const std::string& key, float def);
  int Int(const std::string& key, int def);
  bool Bool(const std::string& key, bool def);
  std::string String(const std::string& key, const std::string& def);
  glm::vec2 Vec2(const std::string& key, glm::vec2 def);
  glm::vec3 Vec3(const std::string& key, glm::vec3 def);
  // [r,g,b], [r,g,b,a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
  glm::vec4 Color(const std::string& key, glm::vec4 def);
  std::vector<int> IntArray(const std::string& key);
  std::vector<float> FloatArray(const std::string& key);
  std::vector<std::string> StringArray(const std::string& key);

  // Another object of the scene by path: "Root/Child" from the roots, "./Child" below this
  // object, "../Sibling" from its parent. Absent or null gives nullptr; a path that names
  // nothing is an error.
  GameObject* Object(const std::string& key);
  std::vector<GameObject*> Objects(const std::string& key);
  template <class T>
  T* Get(const std::string& key) {
    GameObject* o = Object(key);
    if (!o) return nullptr;
    T* c = o->GetComponent<T>();
    if (!c) Fail(key, "object '" + o->name + "' has no component of the expected type");
    return c;
  }
  // The raw JSON of a member (data-heavy components parse it themselves); marks it read.
  const nlohmann::json& Raw(const std::string& key);

  // The object whose component is being read.
  GameObject* self() const { return self_; }
  // Where the component sits in its file ("FILE:objects[2].components[0](Type)"), the start of every message.
  const std::string& where() const { return where_; }
  // Throws a ContentError about one member.
  [[noreturn]] void Fail(const std::string& key, const std::string& problem) const;
  // Throws when a member was never read.
  void CheckAllRead() const;

 private:
  const nlohmann::json* Member(const std::string& key);
  GameObject* Resolve(const std::string& key, const std::string& path);

  const nlohmann::json& fields_;
  std::string where_;
  Scene& scene_;
  GameObject* self_;
  std::set<std::string> read_;
};

// Reads "#RRGGBB[AA]" or an array of 3-4 numbers; returns false when it is neither.
bool ParseColor(const nlohmann::json& v, glm::vec4& out);

}  // namespace engine
