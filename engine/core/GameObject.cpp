/*
 * Keeps the lifecycle of an object's components in step with its active flag, its ancestors and
 * its scene. Adding a component or toggling the flag leads to RefreshLiveness, which compares what
 * each component should be with its awoken and live flags, raises the callbacks for the
 * difference, then descends into the children. Destroyed components stay in the list until
 * RemoveDestroyedComponents erases them.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)), transform_(this) {}

GameObject::~GameObject() { transform_.DetachAll(); }

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject()->active_) return false;
  return true;
}

void GameObject::SetActive(bool value) {
  if (active_ == value) return;
  active_ = value;
  RefreshLiveness();
}

Component* GameObject::AddComponentRaw(std::unique_ptr<Component> c, bool runLifecycle) {
  Component* raw = c.get();
  raw->Attach(this);
  components_.push_back(std::move(c));
  // The memo may hold a null answer for the very type just added.
  ForgetLookups();
  idlePasses = 0;
  ++changes;
  NoteStructureChange();
  if (runLifecycle) RefreshLiveness();
  return raw;
}

void GameObject::NoteStructureChange() {
  if (Engine::Exists()) Engine::Get().NoteStructureChange();
}

// A component is live when enabled, not destroyed, and its object is active in a loaded scene.
static bool ShouldBeLive(const GameObject& o, const Component& c) {
  return c.enabled() && !c.destroyed && !o.destroyed && o.scene() && o.scene()->isLoaded() &&
         o.activeInHierarchy();
}

void GameObject::RefreshLiveness() {
  bool inWorld = scene_ && scene_->isLoaded() && !destroyed && activeInHierarchy();
  // Index loop: a callback may add components to this object.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    // Awake runs once, even for a disabled component; only OnEnable waits for enabled.
    if (inWorld && !c->awoken && !c->destroyed) {
      c->awoken = true;
      c->Awake();
    }
    // Worked out after Awake, which may have disabled or destroyed the component.
    bool want = ShouldBeLive(*this, *c);
    if (want && !c->live) {
      idlePasses = 0;
      ++changes;
      NoteStructureChange();
      // Set before the callback, so a nested RefreshLiveness does not raise OnEnable twice.
      c->live = true;
      c->OnEnable();
    } else if (!want && c->live) {
      c->live = false;
      if (Engine::Exists()) Engine::Get().CancelOwnedBy(c);
      c->OnDisable();
    }
  }
  for (size_t i = 0; i < transform_.children().size(); ++i)
    transform_.children()[i]->gameObject()->RefreshLiveness();
}

void GameObject::RunAwakeAndEnable() { RefreshLiveness(); }

void GameObject::RemoveDestroyedComponents() {
  std::erase_if(components_, [](const auto& c) { return c->destroyed; });
  // The memo holds raw pointers to the components just erased.
  ForgetLookups();
}

void GameObject::Remember(const std::type_info* type, Component* component, void* cast) const {
  for (Lookup& l : lookups_)
    if (l.type == type) {
      l.component = component, l.cast = cast;
      return;
    }
  lookups_.push_back({type, component, cast});
}

}  // namespace engine
