#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class Scene;
class GameObject;

// A scene described as data:
//   {"objects": [ {"name": "Truck", "tag": "Player", "layer": 8, "active": true,
//                  "position": [0,0,0], "rotation": [0,90,0], "scale": [1,1,1],
//                  "components": [ {"type": "TruckController", "speed": 12} ],
//                  "children": [ ... ] },
//                 {"prefab": "prefabs/tree.json", "name": "Tree1", "position": [4,0,9]} ]}
// A prefab file holds {"object": {...}}; the members of the entry that uses it replace the
// prefab's, and its components and children are appended. Prefab paths are relative to the
// content root.
class SceneFile {
 public:
  // Reads and checks a scene file; throws ContentError naming the file and member.
  static SceneFile Read(const std::filesystem::path& file);
  // The same from a parsed document; origin names it in messages.
  static SceneFile FromJson(nlohmann::json doc, std::string origin);
  // The live engine's content root for prefab paths and content files (the app sets it); empty
  // without an engine or before it is set, when prefabs are read beside their scene file.
  static std::filesystem::path ContentRoot();
  // Sets the live engine's content root.
  static void SetContentRoot(const std::filesystem::path& root);

  // Expands prefabs and checks every component type is registered.
  void Validate();
  // Creates the objects in `scene`, then reads every component's fields (so references between
  // objects resolve), without running any lifecycle.
  void Instantiate(Scene& scene);

  // Builds objects from a definition under `parent` in `scene` (also used to spawn prefabs at run time).
  static GameObject* Spawn(const nlohmann::json& def, const std::string& origin, Scene& scene,
                           GameObject* parent);
  static nlohmann::json LoadPrefab(const std::string& path, const std::string& origin);

 private:
  nlohmann::json doc_;
  std::string origin_;
  bool validated_ = false;
};

}  // namespace engine
