#pragma once
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace engine {

// One event member of the engine state S, declared as a static and used like the Event itself
// (`Holder::Loaded.Subscribe(...)`): its subscribers are the live engine's, so a new engine starts
// with none. Without an engine nothing is subscribed, so a raise or an unsubscribe does nothing.
template <class S, class... Args>
class StateEvent {
 public:
  using Handler = typename Event<Args...>::Handler;

  constexpr explicit StateEvent(Event<Args...> S::*member) : member_(member) {}
  StateEvent(const StateEvent&) = delete;
  StateEvent& operator=(const StateEvent&) = delete;

  // Adds a subscriber to the live engine's event (an engine must exist); returns its id.
  int Subscribe(Handler handler) { return (Engine::Get().State<S>().*member_).Subscribe(std::move(handler)); }
  void Unsubscribe(int id) {
    if (Event<Args...>* e = Find()) e->Unsubscribe(id);
  }
  bool empty() const {
    const Event<Args...>* e = Find();
    return !e || e->empty();
  }
  void Raise(Args... args) {
    if (Event<Args...>* e = Find()) e->Raise(args...);
  }

 private:
  Event<Args...>* Find() const {
    S* live = Engine::FindCurrent<S>();
    return live ? &(live->*member_) : nullptr;
  }
  Event<Args...> S::*member_;
};

}  // namespace engine
