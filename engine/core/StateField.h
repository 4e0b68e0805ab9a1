#pragma once
#include <utility>

#include "engine/core/Engine.h"

namespace engine {

// One member of the engine state S, declared as a static and read and written like a plain static
// field (`Holder::count = 3;`): its value is the live engine's, so scene changes keep it and a new
// engine starts from S's start value. Reads where no engine exists give the start value.
template <class S, class T>
class StateField {
 public:
  constexpr explicit StateField(T S::*member) : member_(member) {}
  StateField(const StateField&) = delete;

  const T& get() const {
    static const S kStart;
    const S* live = Engine::FindCurrent<S>();
    return (live ? *live : kStart).*member_;
  }
  operator const T&() const { return get(); }
  // The live engine's value itself, for code that keeps a reference to it while it works.
  T& writable() const { return Engine::Get().State<S>().*member_; }
  StateField& operator=(T value) {
    writable() = std::move(value);
    return *this;
  }
  StateField& operator=(const StateField& other) { return *this = other.get(); }
  StateField& operator+=(const T& delta) { return *this = get() + delta; }
  StateField& operator++() { return *this += 1; }
  T operator++(int) {
    T before = get();
    ++*this;
    return before;
  }
  friend bool operator==(const StateField& a, const T& b) { return a.get() == b; }

 private:
  T S::*member_;
};

}  // namespace engine
