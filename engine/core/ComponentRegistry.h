#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/Component.h"

namespace engine {

// Maps the component type names used in scene files to factories: the live engine's table. Layers
// register their types from an explicit function called by the application once its engine exists
// (static registration would be dropped by the linker from static libraries); without an engine
// nothing is registered.
class ComponentRegistry {
 public:
  // Makes one new component of a registered type.
  using Factory = std::function<std::unique_ptr<Component>()>;

  template <class T>
  // Registers T under its scene-file name.
  static void Register(const std::string& name) {
    Add(name, typeid(T), [] {
      auto c = std::make_unique<T>();
      c->emptyCallbacks = Component::EmptyPassesOf<T>();
      return c;
    });
  }
  // Registers a factory by hand (a name registered twice keeps the last).
  static void Add(const std::string& name, std::type_index type, Factory factory);
  // Whether a type of that name is registered.
  static bool Has(const std::string& name);
  // A new component of that type, or null when the name is unknown.
  static std::unique_ptr<Component> Create(const std::string& name);
  // Registered name of a component's type, or "" when it has none.
  static std::string NameOf(const Component& c);

 private:
  struct Tables;
  static Tables& tables();
  static const Tables* existing();
};

}  // namespace engine
