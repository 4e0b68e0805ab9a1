/*
 * Keeps a scene's objects in one flat owning list, children beside their parents, while the
 * hierarchy itself lives in the transforms. Lookups from the roots therefore walk that list and
 * skip objects that have a parent or are marked destroyed. Marked objects stay in the list until
 * Sweep erases them.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

GameObject* Scene::CreateObject(const std::string& name, GameObject* parent) {
  auto obj = std::make_unique<GameObject>(name);
  GameObject* raw = obj.get();
  raw->SetScene(this);
  if (parent) raw->transform().SetParent(&parent->transform(), false);
  objects_.push_back(std::move(obj));
  return raw;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
  GameObject::NoteStructureChange();
  object->SetScene(this);
  objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
  GameObject::NoteStructureChange();
  auto it = std::find_if(objects_.begin(), objects_.end(),
                         [&](const auto& o) { return o.get() == object; });
  // Null tells the caller that this scene does not own the object; the list stays as it was.
  if (it == objects_.end()) return nullptr;
  auto out = std::move(*it);
  objects_.erase(it);
  return out;
}

std::vector<GameObject*> Scene::roots() const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (!o->transform().parent() && !o->destroyed) out.push_back(o.get());
  return out;
}

// Root names may repeat: when one match lacks the rest of the path, the loop tries the next. For
// "/Truck/Body/Wheel" the head is "Truck" and "Body/Wheel" goes to Transform::Find.
GameObject* Scene::FindByPath(std::string_view path) const {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (const auto& o : objects_) {
    if (o->transform().parent() || o->destroyed || o->name != head) continue;
    if (slash == std::string_view::npos) return o.get();
    if (Transform* t = o->transform().Find(path.substr(slash + 1))) return t->gameObject();
  }
  return nullptr;
}

void Scene::Sweep() {
  GameObject::NoteStructureChange();
  // Children die with their parents; detach before deleting so no dangling parent links remain.
  for (auto& o : objects_)
    if (o->destroyed) o->transform().DetachAll();
  std::erase_if(objects_, [](const auto& o) { return o->destroyed; });
}

}  // namespace engine
