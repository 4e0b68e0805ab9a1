#pragma once
#include <cstddef>
#include <vector>

namespace engine {

// Turns "which pairs touch after this step" into "which pairs started touching in this step".
// Contact callbacks flicker from one step to the next; comparing whole steps does not.
class ContactTracker {
 public:
  // Two collision objects touching; `index` refers back to the caller's contact data.
  struct Touch {
    const void* a;
    const void* b;
    size_t index;
  };

  // Replaces the touching set with `touching` (any order, either orientation, duplicates
  // allowed) and returns the indices of pairs that did not touch after the previous step. The
  // result stays valid until the next call.
  const std::vector<size_t>& Update(const std::vector<Touch>& touching);
  // An object left the world: its pairs count as new when it comes back.
  void Forget(const void* object);
  size_t touchingCount() const { return previous_.size(); }

 private:
  struct Key {
    const void* lo;
    const void* hi;
    bool operator<(const Key& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
    bool operator==(const Key& o) const { return lo == o.lo && hi == o.hi; }
  };
  std::vector<Key> previous_;  // sorted, unique
  // Reused every step, so a step allocates nothing once the buffers have grown.
  std::vector<std::pair<Key, size_t>> now_;
  std::vector<Key> keys_;
  std::vector<size_t> entered_;
};

}  // namespace engine
