#pragma once
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A named thing in a scene: a transform, a tag, a layer, an active flag and components.
class GameObject : public Object {
 public:
  explicit GameObject(std::string objectName = "GameObject");
  ~GameObject() override;

  std::string name;  // found by name and reported by buttons
  std::string tag = "Untagged";  // a label looked up with FindWithTag
  int layer = 0;  // 0..31, for per-layer camera culling

  // Its position, rotation, scale and place in the hierarchy.
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  // The scene that owns it.
  Scene* scene() const { return scene_; }

  // Its own active flag.
  bool activeSelf() const { return active_; }
  // Active itself and every ancestor.
  bool activeInHierarchy() const;
  // Raises OnEnable/OnDisable on every component whose liveness changes, children included.
  void SetActive(bool value);
  // Whether its tag is t.
  bool CompareTag(const std::string& t) const { return tag == t; }

  // Adds a component; Awake/OnEnable run at once when the object is active in a loaded scene.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    c->emptyCallbacks = Component::EmptyPassesOf<T>();
    T* raw = c.get();
    AddComponentRaw(std::move(c), true);
    return raw;
  }
  // Adds without running its lifecycle (scene loading wires fields first).
  Component* AddComponentRaw(std::unique_ptr<Component> c, bool runLifecycle);

  template <class T>
  // The first component of type T that is not destroyed, or null.
  T* GetComponent() const {
    // A failed dynamic_cast compares type names as strings, level by level: an object asked for
    // the same type every frame answers from its memo of earlier answers instead.
    const std::type_info* type = &typeid(T);
    for (const Lookup& l : lookups_)
      if (l.type == type && (!l.component || !l.component->destroyed)) return static_cast<T*>(l.cast);
    T* found = nullptr;
    Component* owner = nullptr;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed) {
        found = t, owner = c.get();
        break;
      }
    Remember(type, owner, found);
    return found;
  }
  template <class T>
  // Every such component, in the order they were added.
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed) out.push_back(t);
    return out;
  }
  // Searches this object then its descendants, depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : transform_.children())
      if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Engine bookkeeping.
  void SetScene(Scene* s) { scene_ = s; }
  void RunAwakeAndEnable();
  void RefreshLiveness();
  void RemoveDestroyedComponents();
  bool destroyed = false;
  // Frame passes (Component::kEmpty* bits) in which none of the live components has a body to
  // run; cleared whenever a component is added or comes alive.
  unsigned char idlePasses = 0;
  unsigned changes = 0;
  // Tells the live engine that a frame pass may have new work or objects moved (a component added
  // or come alive, objects swept or moved between scenes).
  static void NoteStructureChange();

 private:
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
    if (!includeInactive && !activeInHierarchy()) return;
    // Most objects of a tree have no T: GetComponent's memo says so without a cast per component.
    if (GetComponent<T>())
      for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* c : transform_.children())
      c->gameObject()->CollectInChildren<T>(out, includeInactive);
  }

  // One earlier answer of GetComponent: the type asked for, the component found (null for none)
  // and the pointer as that type. Forgotten whenever the component list changes; an answer whose
  // component was destroyed since is looked up again.
  struct Lookup {
    const std::type_info* type;
    Component* component;
    void* cast;
  };
  void Remember(const std::type_info* type, Component* component, void* cast) const;
  void ForgetLookups() const { lookups_.clear(); }

  mutable std::vector<Lookup> lookups_;
  Transform transform_;
  Scene* scene_ = nullptr;
  bool active_ = true;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
