#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// A loaded scene: it owns its objects (children included) in creation order.
class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool isLoaded() const { return loaded_; }

  // Creates an object under `parent` (or at the root); its components run when added.
  GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
  // Takes an object (and its subtree) from another scene.
  void Adopt(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> Release(GameObject* object);

  std::vector<GameObject*> roots() const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  // "Root/Child/Leaf" from the scene's roots, whether active or not.
  GameObject* FindByPath(std::string_view path) const;
  // Removes objects already marked destroyed (end of frame).
  void Sweep();

  void SetLoaded(bool value) { loaded_ = value; }

 private:
  std::string name_;
  int buildIndex_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
