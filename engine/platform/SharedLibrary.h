#pragma once
#include <string>

namespace engine {

// A shared library opened while the program runs rather than by the dynamic linker before main:
// for a feature whose libraries are large and rarely needed at start (each library linked in is
// mapped and relocated before the first line of main runs). A library that is missing or lacks a
// function leaves the object closed with a reason, so the feature can step aside instead of the
// program failing to start. The library stays mapped after the object goes (threads that still
// run its code at exit must not find it unmapped).
class SharedLibrary {
 public:
  // Opens file by the dynamic linker's search (a bare soname such as "libavutil.so.57").
  explicit SharedLibrary(const std::string& file);
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  bool isOpen() const { return handle_ != nullptr; }
  // Why opening or the last failed lookup failed; empty while nothing failed.
  const std::string& error() const { return error_; }

  // Sets *out to the function called name; false (and *out null, the reason in error()) when the
  // library is closed or has no such symbol.
  template <class Function>
  bool Bind(const char* name, Function*& out) {
    out = reinterpret_cast<Function*>(Symbol(name));
    return out != nullptr;
  }

 private:
  void* Symbol(const char* name);
  void* handle_ = nullptr;
  std::string file_;
  std::string error_;
};

}  // namespace engine
