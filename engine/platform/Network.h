#pragma once
#include <optional>

namespace engine {

// Network reachability as the program sees it: the machine's interfaces, unless a scenario or a
// test overrides it.
class Network {
 public:
  static bool IsReachable();
  static void Override(std::optional<bool> reachable) { override_ = reachable; }

 private:
  static inline std::optional<bool> override_;
};

}  // namespace engine
