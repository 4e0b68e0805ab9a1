#pragma once
#include <optional>

namespace engine {

// Network reachability as the program sees it: the machine's interfaces, unless a scenario or a
// test overrides it.
class Network {
 public:
  // Whether the program counts as online.
  static bool IsReachable();
  // Held by the live engine (a fresh engine looks at the interfaces again).
  static void Override(std::optional<bool> reachable);

 private:
  struct State;
};

}  // namespace engine
