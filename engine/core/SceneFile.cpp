/*
 * Turns JSON object definitions into scene objects in three steps: Expand merges prefabs into
 * self-contained definitions, CheckTypes rejects unknown members and component types, then Build
 * and AddComponents create the objects. The first two steps finish before anything is created, so
 * a definition they reject leaves the scene untouched. Instantiate runs this for a whole document
 * and Spawn for a single definition. The location in error messages grows on the way down, as in
 * "town.json:objects[2](Truck).components[0]".
 */
#include "engine/core/SceneFile.h"

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

struct ContentRootState : EngineState {
  std::filesystem::path root;
};

// Stops a prefab that contains itself from recursing forever. Depth starts at 0 and grows by one
// per prefab link, so a chain of 16 prefabs passes and the 17th throws.
constexpr int kMaxPrefabDepth = 16;

// An unreadable file and bad JSON both become a ContentError naming the file, so callers handle
// one type.
nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(file.string() + ": cannot be read");
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    return nlohmann::json::parse(ss.str());
  } catch (const nlohmann::json::exception& e) {
    throw ContentError(file.string() + ": not valid JSON (" + e.what() + ")");
  }
}

// Without a content root, paths resolve beside the origin: "scenes/town.json" gives "scenes".
std::filesystem::path Root(const std::string& origin) {
  if (std::filesystem::path root = SceneFile::ContentRoot(); !root.empty()) return root;
  return std::filesystem::path(origin).parent_path();
}

// Applies prefab bases recursively so every definition is self-contained.
nlohmann::json Expand(const nlohmann::json& def, const std::string& where, const std::string& origin, int depth) {
  if (!def.is_object()) throw ContentError(where + ": expected an object definition");
  if (depth > kMaxPrefabDepth) throw ContentError(where + ": prefabs nest too deeply");
  nlohmann::json out = def;
  if (def.contains("prefab")) {
    if (!def["prefab"].is_string()) throw ContentError(where + ".prefab: expected a file path");
    std::string path = def["prefab"];
    nlohmann::json prefab;
    try {
      prefab = SceneFile::LoadPrefab(path, origin);
    } catch (const ContentError& e) {
      // Prefixes the entry that asked for the prefab, since the inner message names only the
      // prefab's file.
      throw ContentError(where + ".prefab: " + e.what());
    }
    // The origin stays that of the outermost file, so prefabs named inside a prefab resolve from
    // the same root, not from the prefab's own folder.
    nlohmann::json base = Expand(prefab, (Root(origin) / path).string() + ":object", origin, depth + 1);
    // Appending keeps the prefab's entries first: two prefab components plus one here give three.
    // A list the prefab lacks starts as null, which push_back turns into an array.
    for (const char* list : {"components", "children"}) {
      if (def.contains(list)) {
        if (!def[list].is_array()) throw ContentError(where + "." + list + ": expected an array");
        for (const auto& e : def[list]) base[list].push_back(e);
      }
    }
    // Members are replaced whole, not merged. Leaving out "prefab" matters: the result can pass
    // through Expand again without applying the base twice.
    for (const auto& [k, v] : def.items())
      if (k != "prefab" && k != "components" && k != "children") base[k] = v;
    out = std::move(base);
  }
  // Runs on the merged list, so children from the prefab, already expanded, pass through
  // unchanged. Depth is not raised here because only prefab links count towards the limit.
  if (out.contains("children")) {
    if (!out["children"].is_array()) throw ContentError(where + ".children: expected an array");
    nlohmann::json kids = nlohmann::json::array();
    for (size_t i = 0; i < out["children"].size(); ++i)
      kids.push_back(Expand(out["children"][i], where + ".children[" + std::to_string(i) + "]", origin, depth));
    out["children"] = std::move(kids);
  }
  return out;
}

std::string ObjectName(const nlohmann::json& def, const std::string& where) {
  if (!def.contains("name") || !def["name"].is_string()) throw ContentError(where + ".name: missing or not a string");
  return def["name"];
}

// Expects Expand's output, where children, if present, are known to be an array. Unknown members
// are rejected so that a misspelt key fails instead of being ignored.
void CheckTypes(const nlohmann::json& def, const std::string& where) {
  std::string name = ObjectName(def, where);
  std::string here = where + "(" + name + ")";
  static const std::set<std::string> kKnown = {"name", "tag", "layer", "active", "position", "rotation",
                                               "scale", "components", "children", "prefab"};
  for (const auto& [k, v] : def.items())
    if (!kKnown.count(k)) throw ContentError(here + "." + k + ": unknown member");
  if (def.contains("components")) {
    const auto& comps = def["components"];
    if (!comps.is_array()) throw ContentError(here + ".components: expected an array");
    for (size_t i = 0; i < comps.size(); ++i) {
      std::string at = here + ".components[" + std::to_string(i) + "]";
      if (!comps[i].is_object() || !comps[i].contains("type") || !comps[i]["type"].is_string())
        throw ContentError(at + ".type: missing or not a string");
      std::string type = comps[i]["type"];
      if (!ComponentRegistry::Has(type)) throw ContentError(at + ".type: unknown component type '" + type + "'");
    }
  }
  if (def.contains("children"))
    for (size_t i = 0; i < def["children"].size(); ++i)
      CheckTypes(def["children"][i], here + ".children[" + std::to_string(i) + "]");
}

// A single number fills all three axes, so "scale": 2 gives (2, 2, 2).
glm::vec3 ReadVec(const nlohmann::json& def, const char* key, glm::vec3 fallback, const std::string& where) {
  if (!def.contains(key)) return fallback;
  const auto& v = def[key];
  if (v.is_number()) return glm::vec3(v.get<float>());
  if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
    throw ContentError(where + "." + key + ": expected [x, y, z]");
  return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// The def pointer refers into the JSON document, which must stay alive and unmodified until
// AddComponents returns.
struct Created {
  GameObject* object;
  const nlohmann::json* def;
  std::string where;
};

// Works depth first and adds each object to made before its children, so components are later
// created in the same parent-first order.
GameObject* Build(const nlohmann::json& def, const std::string& where, Scene& scene, GameObject* parent,
                  std::vector<Created>& made) {
  std::string name = ObjectName(def, where);
  std::string here = where + "(" + name + ")";
  GameObject* obj = scene.CreateObject(name, parent);
  try {
    if (def.contains("tag")) obj->tag = def.at("tag").get<std::string>();
    if (def.contains("layer")) obj->layer = def.at("layer").get<int>();
    if (def.contains("active") && !def.at("active").get<bool>()) obj->SetActive(false);
  } catch (const nlohmann::json::exception&) {
    throw ContentError(here + ": tag must be a string, layer an integer, active a boolean");
  }
  if (obj->layer < 0 || obj->layer > 31) throw ContentError(here + ".layer: must be 0..31");
  obj->transform().localPosition = ReadVec(def, "position", glm::vec3(0.0f), here);
  obj->transform().SetLocalEulerAngles(ReadVec(def, "rotation", glm::vec3(0.0f), here));
  obj->transform().localScale = ReadVec(def, "scale", glm::vec3(1.0f), here);
  made.push_back({obj, &def, here});
  if (def.contains("children"))
    for (size_t i = 0; i < def["children"].size(); ++i)
      Build(def["children"][i], here + ".children[" + std::to_string(i) + "]", scene, obj, made);
  return obj;
}

// Components are created first for every object, then their fields are read.
void AddComponents(std::vector<Created>& made, Scene& scene) {
  std::vector<std::pair<Component*, std::pair<const nlohmann::json*, std::string>>> loads;
  for (auto& c : made) {
    if (!c.def->contains("components")) continue;
    const auto& comps = (*c.def)["components"];
    for (size_t i = 0; i < comps.size(); ++i) {
      std::string type = comps[i]["type"];
      std::string at = c.where + ".components[" + std::to_string(i) + "](" + type + ")";
      auto comp = ComponentRegistry::Create(type);
      if (!comp) throw ContentError(at + ": unknown component type");
      Component* raw = c.object->AddComponentRaw(std::move(comp), false);
      loads.push_back({raw, {&comps[i], at}});
    }
  }
  for (auto& [comp, src] : loads) {
    FieldReader reader(*src.first, src.second, scene, comp->gameObject());
    try {
      comp->Load(reader);
    } catch (const nlohmann::json::exception& e) {
      throw ContentError(src.second + ": " + e.what());
    }
    reader.CheckAllRead();
  }
}

}  // namespace

std::filesystem::path SceneFile::ContentRoot() {
  const ContentRootState* s = Engine::FindCurrent<ContentRootState>();
  return s ? s->root : std::filesystem::path();
}

void SceneFile::SetContentRoot(const std::filesystem::path& root) { Engine::Get().State<ContentRootState>().root = root; }

nlohmann::json SceneFile::LoadPrefab(const std::string& path, const std::string& origin) {
  std::filesystem::path file = Root(origin) / path;
  nlohmann::json doc = ReadJson(file);
  if (!doc.is_object() || !doc.contains("object")) throw ContentError(file.string() + ".object: missing");
  return doc["object"];
}

SceneFile SceneFile::Read(const std::filesystem::path& file) { return FromJson(ReadJson(file), file.string()); }

// Checks only the outer shape; the entries themselves wait for Validate.
SceneFile SceneFile::FromJson(nlohmann::json doc, std::string origin) {
  SceneFile f;
  f.doc_ = std::move(doc);
  f.origin_ = std::move(origin);
  if (!f.doc_.is_object() || !f.doc_.contains("objects") || !f.doc_["objects"].is_array())
    throw ContentError(f.origin_ + ".objects: missing or not an array");
  return f;
}

void SceneFile::Validate() {
  if (validated_) return;
  auto& objs = doc_["objects"];
  for (size_t i = 0; i < objs.size(); ++i) {
    std::string where = origin_ + ":objects[" + std::to_string(i) + "]";
    objs[i] = Expand(objs[i], where, origin_, 0);
    CheckTypes(objs[i], where);
  }
  // Set only after every entry has passed. A throw leaves it false, and the next call can redo
  // finished entries because expanding them again changes nothing.
  validated_ = true;
}

void SceneFile::Instantiate(Scene& scene) {
  // Returns at once if a staged load has already validated. It must finish before Build stores
  // pointers to the entries, since it rewrites them in place.
  Validate();
  std::vector<Created> made;
  const auto& objs = doc_["objects"];
  for (size_t i = 0; i < objs.size(); ++i)
    Build(objs[i], origin_ + ":objects[" + std::to_string(i) + "]", scene, nullptr, made);
  AddComponents(made, scene);
}

// The origin both labels errors and, without a content root, locates prefabs. RunAwakeAndEnable is
// not called here, so waking the new objects is left to the caller.
GameObject* SceneFile::Spawn(const nlohmann::json& def, const std::string& origin, Scene& scene, GameObject* parent) {
  nlohmann::json expanded = Expand(def, origin, origin, 0);
  CheckTypes(expanded, origin);
  std::vector<Created> made;
  GameObject* root = Build(expanded, origin, scene, parent, made);
  AddComponents(made, scene);
  return root;
}

}  // namespace engine
