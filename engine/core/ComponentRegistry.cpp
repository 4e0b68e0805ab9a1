#include "engine/core/ComponentRegistry.h"

namespace engine {

ComponentRegistry::Tables& ComponentRegistry::tables() {
  static Tables t;
  return t;
}

void ComponentRegistry::Add(const std::string& name, std::type_index type, Factory factory) {
  tables().factories[name] = std::move(factory);
  tables().names.insert_or_assign(type, name);
}

bool ComponentRegistry::Has(const std::string& name) { return tables().factories.count(name) > 0; }

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
  auto it = tables().factories.find(name);
  return it == tables().factories.end() ? nullptr : it->second();
}

std::string ComponentRegistry::NameOf(const Component& c) {
  auto it = tables().names.find(typeid(c));
  return it == tables().names.end() ? std::string() : it->second;
}

}  // namespace engine
