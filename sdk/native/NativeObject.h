#pragma once
#include <string>

#include "sdk/native/NativeValue.h"

namespace sdk {

// An instance of a native class, reached only by method name, as the engine reaches a Java
// object. Calls run on the caller's (main) thread. A call the class cannot resolve (unknown
// name, wrong argument kinds) does nothing and returns an empty value.
class NativeObject {
 public:
  virtual ~NativeObject() = default;
  virtual NativeValue Call(const std::string& method, const NativeArgs& args) = 0;
  // Same, for methods with a result: the result if it has the expected kind, else `fallback`.
  template <class T>
  T CallAs(const std::string& method, const NativeArgs& args, T fallback) {
    NativeValue v = Call(method, args);
    if (const T* t = std::get_if<T>(&v)) return *t;
    return fallback;
  }
};

}  // namespace sdk
