/*
 * Maps full class names to factories and static methods to functions, in a table that belongs to
 * the live engine, so registrations do not carry over to another engine. New and CallStatic first
 * let EnsureDesktop fill in whatever desktop entries are absent, then look the name up; an unknown
 * name is logged and gives an empty result.
 */
#include "sdk/native/NativeClasses.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"
#include "sdk/native/DesktopMainActivity.h"
#include "sdk/native/MainActivityContract.h"

namespace sdk {

struct NativeClasses::Table : engine::EngineState {
  std::map<std::string, Factory> factories;
  std::map<std::string, StaticMethod> statics;
  bool desktopChecked = false;
};

NativeClasses::Table& NativeClasses::table() { return engine::Engine::Get().State<Table>(); }

void NativeClasses::Register(const std::string& className, Factory factory) { table().factories[className] = std::move(factory); }

void NativeClasses::RegisterStatic(const std::string& className, const std::string& method, StaticMethod fn) {
  // Class and method are joined into one key, such as "java.lang.System.getProperty". Registering
  // the same key again replaces the earlier function.
  table().statics[className + "." + method] = std::move(fn);
}

// Does not call EnsureDesktop, so before the first New or CallStatic it is false even for the
// desktop class, unless something registered it.
bool NativeClasses::Has(const std::string& className) { return table().factories.count(className) > 0; }

bool NativeClasses::HasStatic(const std::string& className, const std::string& method) {
  return table().statics.count(className + "." + method) > 0;
}

void NativeClasses::RegisterDesktop() {
  Register(MainActivityContract::kClassName, [] { return std::make_unique<DesktopMainActivity>(); });
  RegisterStatic("java.lang.System", "getProperty", &DesktopMainActivity::GetSystemProperty);
}

// A fake a test installed before the first use stays in place.
void NativeClasses::EnsureDesktop() {
  Table& t = table();
  if (t.desktopChecked) return;
  // Set once per engine, so the defaults are filled in a single time; later replacements through
  // Register are not touched.
  t.desktopChecked = true;
  if (!Has(MainActivityContract::kClassName))
    Register(MainActivityContract::kClassName, [] { return std::make_unique<DesktopMainActivity>(); });
  // Checked apart from the class, so a test that replaces only one of the two still gets the
  // desktop version of the other.
  if (!HasStatic("java.lang.System", "getProperty")) RegisterStatic("java.lang.System", "getProperty", &DesktopMainActivity::GetSystemProperty);
}

std::unique_ptr<NativeObject> NativeClasses::New(const std::string& className) {
  EnsureDesktop();
  auto& factories = table().factories;
  auto it = factories.find(className);
  if (it == factories.end()) {
    engine::Log::Error("native class not found: " + className);
    return nullptr;
  }
  return it->second();
}

NativeValue NativeClasses::CallStatic(const std::string& className, const std::string& method, const NativeArgs& args) {
  EnsureDesktop();
  auto& statics = table().statics;
  auto it = statics.find(className + "." + method);
  if (it == statics.end()) {
    engine::Log::Error("native static method not found: " + className + "." + method);
    return {};
  }
  return it->second(args);
}

}  // namespace sdk
