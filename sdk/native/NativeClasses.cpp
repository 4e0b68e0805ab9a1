#include "sdk/native/NativeClasses.h"

#include "engine/core/Log.h"
#include "sdk/native/DesktopMainActivity.h"
#include "sdk/native/MainActivityContract.h"

namespace sdk {

std::map<std::string, NativeClasses::Factory>& NativeClasses::factories() {
  static std::map<std::string, Factory> f;
  return f;
}

std::map<std::string, NativeClasses::StaticMethod>& NativeClasses::statics() {
  static std::map<std::string, StaticMethod> s;
  return s;
}

void NativeClasses::Register(const std::string& className, Factory factory) { factories()[className] = std::move(factory); }

void NativeClasses::RegisterStatic(const std::string& className, const std::string& method, StaticMethod fn) {
  statics()[className + "." + method] = std::move(fn);
}

bool NativeClasses::Has(const std::string& className) { return factories().count(className) > 0; }

bool NativeClasses::HasStatic(const std::string& className, const std::string& method) {
  return statics().count(className + "." + method) > 0;
}

void NativeClasses::RegisterDesktop() {
  Register(MainActivityContract::kClassName, [] { return std::make_unique<DesktopMainActivity>(); });
  RegisterStatic("java.lang.System", "getProperty", &DesktopMainActivity::GetSystemProperty);
}

static void EnsureDesktop() {
  static bool done = false;
  if (done) return;
  done = true;
  // A fake a test installed before the first use stays in place.
  NativeClasses::Factory desktopFactory = [] { return std::make_unique<DesktopMainActivity>(); };
  if (!NativeClasses::Has(MainActivityContract::kClassName))
    NativeClasses::Register(MainActivityContract::kClassName, desktopFactory);
  if (!NativeClasses::HasStatic("java.lang.System", "getProperty"))
    NativeClasses::RegisterStatic("java.lang.System", "getProperty", &DesktopMainActivity::GetSystemProperty);
}

std::unique_ptr<NativeObject> NativeClasses::New(const std::string& className) {
  EnsureDesktop();
  auto it = factories().find(className);
  if (it == factories().end()) {
    engine::Log::Error("native class not found: " + className);
    return nullptr;
  }
  return it->second();
}

NativeValue NativeClasses::CallStatic(const std::string& className, const std::string& method, const NativeArgs& args) {
  EnsureDesktop();
  auto it = statics().find(className + "." + method);
  if (it == statics().end()) {
    engine::Log::Error("native static method not found: " + className + "." + method);
    return {};
  }
  return it->second(args);
}

}  // namespace sdk
