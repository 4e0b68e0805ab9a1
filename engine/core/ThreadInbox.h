#pragma once
#include <cstddef>
#include <deque>
#include <mutex>
#include <utility>

#include "engine/core/Engine.h"

namespace engine {

// Items that other threads hand to the main thread (Owner names whose queue it is, T what it
// carries), taken in the order they were posted. The queue is the live engine's: a new engine
// starts with an empty one, and an item posted while no engine lives, or to an engine that ends
// before taking it, is dropped.
template <class Owner, class T>
class ThreadInbox {
 public:
  // From any thread.
  static void Post(T item) {
    if (auto box = Engine::Shared<Box>()) {
      std::lock_guard lock(box->lock);
      box->items.push_back(std::move(item));
    }
  }
  // The oldest item into `out`; false when none waits.
  static bool Take(T& out) {
    auto box = Engine::Shared<Box>();
    if (!box) return false;
    std::lock_guard lock(box->lock);
    if (box->items.empty()) return false;
    out = std::move(box->items.front());
    box->items.pop_front();
    return true;
  }
  // Every item waiting now, oldest first (later posts wait for the next call).
  static std::deque<T> TakeAll() {
    std::deque<T> due;
    if (auto box = Engine::Shared<Box>()) {
      std::lock_guard lock(box->lock);
      due.swap(box->items);
    }
    return due;
  }
  // Items waiting for the live engine.
  static std::size_t Pending() {
    auto box = Engine::Shared<Box>();
    if (!box) return 0;
    std::lock_guard lock(box->lock);
    return box->items.size();
  }

 private:
  struct Box {
    std::mutex lock;
    std::deque<T> items;
  };
};

}  // namespace engine
