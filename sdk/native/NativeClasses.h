#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "sdk/native/NativeObject.h"

namespace sdk {

// Native classes by their full name, as a Java bridge finds them: `New` constructs an instance,
// `CallStatic` calls a static method. The desktop registers its implementations; tests replace
// a class with a fake for the length of a test.
class NativeClasses {
 public:
  using Factory = std::function<std::unique_ptr<NativeObject>()>;
  using StaticMethod = std::function<NativeValue(const NativeArgs&)>;

  static void Register(const std::string& className, Factory factory);
  static void RegisterStatic(const std::string& className, const std::string& method, StaticMethod fn);
  static bool Has(const std::string& className);
  static bool HasStatic(const std::string& className, const std::string& method);
  // Restores the desktop implementations (undoes test replacements).
  static void RegisterDesktop();

  // A new instance, or nullptr (logged) when no such class exists.
  static std::unique_ptr<NativeObject> New(const std::string& className);
  // The static method's result, or an empty value (logged) when there is no such method.
  static NativeValue CallStatic(const std::string& className, const std::string& method, const NativeArgs& args);

 private:
  struct Table;
  // The live engine's table; the desktop classes join it on first use unless a test replaced them.
  static Table& table();
  static void EnsureDesktop();
};

}  // namespace sdk
