#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of subscribers, added and removed by id, raised on the main thread. A raise works on a
// copy of the list, so a subscriber may unsubscribe (itself or another) while it runs; one removed
// during a raise is not called afterwards in it.
template <class... Args>
class Event {
 public:
  // What a subscriber runs on each raise.
  using Handler = std::function<void(Args...)>;
  // Adds a subscriber; returns the id that Unsubscribe takes.
  int Subscribe(Handler handler) {
    subscribers_.emplace_back(++lastId_, std::move(handler));
    return lastId_;
  }
  // Removes a subscriber; an unknown id changes nothing.
  void Unsubscribe(int id) {
    std::erase_if(subscribers_, [id](const auto& s) { return s.first == id; });
  }
  // Whether nobody subscribed.
  bool empty() const { return subscribers_.empty(); }
  // Calls every subscriber in the order they subscribed.
  void Raise(Args... args) {
    auto copy = subscribers_;
    for (auto& [id, handler] : copy)
      if (Subscribed(id)) handler(args...);
  }

 private:
  bool Subscribed(int id) const {
    for (const auto& s : subscribers_)
      if (s.first == id) return true;
    return false;
  }
  std::vector<std::pair<int, Handler>> subscribers_;
  int lastId_ = 0;
};

}  // namespace engine
