#pragma once
#include <memory>

namespace engine {

// Base of everything that lives in a scene. Its lifetime token lets coroutines, timed calls,
// tweens and references notice that the object died instead of touching freed memory.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  // Expires when the object is destroyed.
  std::weak_ptr<void> Token() const { return alive_; }

 private:
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// A non-owning reference that reads as null once its object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object), token_(object ? object->Token() : std::weak_ptr<void>{}) {}

  // The object, or null once it is destroyed.
  T* get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  // Whether the object still lives.
  explicit operator bool() const { return get() != nullptr; }
  // Same object (two dead references are equal).
  bool operator==(const Ref& other) const { return get() == other.get(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<void> token_;
};

}  // namespace engine
