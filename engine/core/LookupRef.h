#pragma once

namespace engine {

// A static singleton reference that is worked out on each read instead of stored: for a singleton the program finds
// or makes on first use. It reads like `Ref<T>` (`->`, `get()`, a test for null), so callers use a looked-up
// singleton the same way as a stored one.
template <class T>
class LookupRef {
 public:
  constexpr explicit LookupRef(T* (*lookup)()) : lookup_(lookup) {}
  LookupRef(const LookupRef&) = delete;
  LookupRef& operator=(const LookupRef&) = delete;

  // The object the look-up answers now (null when there is none).
  T* get() const { return lookup_(); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  // Whether the look-up finds an object.
  explicit operator bool() const { return get() != nullptr; }

 private:
  T* (*lookup_)();
};

}  // namespace engine
