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

  // The name it was registered and loaded under.
  const std::string& name() const { return name_; }
  // Its place in the registration order.
  int buildIndex() const { return buildIndex_; }
  // Whether its objects have been built and it is in use.
  bool isLoaded() const { return loaded_; }

  // Creates an object under `parent` (or at the root); its components run when added.
  GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
  // Takes an object (and its subtree) from another scene.
  void Adopt(std::unique_ptr<GameObject> object);
  // Gives up a root object (and its subtree) for another scene to adopt.
  std::unique_ptr<GameObject> Release(GameObject* object);

  // Objects without a parent, in creation order.
  std::vector<GameObject*> roots() const;
  // Every object, children included, in creation order.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  // "Root/Child/Leaf" from the scene's roots, whether active or not.
  GameObject* FindByPath(std::string_view path) const;
  // Removes objects already marked destroyed (end of frame).
  void Sweep();

  // Scene manager use: marks the scene built or unloaded.
  void SetLoaded(bool value) { loaded_ = value; }

 private:
  std::string name_;
  int buildIndex_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
