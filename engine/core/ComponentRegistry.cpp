/*
 * Keeps two tables in the live engine's state: factories by scene-file name, and names by C++ type
 * for the way back. Add goes through tables() and so needs an engine, while the lookups use
 * existing() and treat a missing table as nothing registered.
 */
#include "engine/core/ComponentRegistry.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"

namespace engine {

struct ComponentRegistry::Tables : EngineState {
  std::map<std::string, Factory> factories;
  std::map<std::type_index, std::string> names;
};

ComponentRegistry::Tables& ComponentRegistry::tables() { return Engine::Get().State<Tables>(); }

const ComponentRegistry::Tables* ComponentRegistry::existing() { return Engine::FindCurrent<Tables>(); }

void ComponentRegistry::Add(const std::string& name, std::type_index type, Factory factory) {
  Tables& t = tables();
  t.factories[name] = std::move(factory);
  // A type registered again under another name reports the newer one, though both names still
  // create it.
  t.names.insert_or_assign(type, name);
}

bool ComponentRegistry::Has(const std::string& name) {
  const Tables* t = existing();
  return t && t->factories.count(name) > 0;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
  const Tables* t = existing();
  if (!t) return nullptr;
  auto it = t->factories.find(name);
  return it == t->factories.end() ? nullptr : it->second();
}

std::string ComponentRegistry::NameOf(const Component& c) {
  const Tables* t = existing();
  if (!t) return {};
  // typeid gives the object's actual class, so a subclass is not found under its base's name.
  auto it = t->names.find(typeid(c));
  return it == t->names.end() ? std::string() : it->second;
}

}  // namespace engine
