/*
 * Puts the two ends of each touch in a fixed order, sorts and dedupes the pairs, then searches the
 * previous update's sorted keys; pairs not found there are reported as new.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <functional>

namespace engine {

const std::vector<size_t>& ContactTracker::Update(const std::vector<Touch>& touching) {
  std::less<const void*> less;
  now_.clear();
  for (const Touch& t : touching) {
    Key k = less(t.a, t.b) ? Key{t.a, t.b} : Key{t.b, t.a};
    now_.push_back({k, t.index});
  }
  std::sort(now_.begin(), now_.end(), [](const auto& x, const auto& y) {
    return x.first < y.first || (x.first == y.first && x.second < y.second);
  });
  // The sort places the lowest index first within equal pairs and unique keeps it: touches (A, B,
  // 4) and (B, A, 2) leave index 2.
  now_.erase(std::unique(now_.begin(), now_.end(), [](const auto& x, const auto& y) { return x.first == y.first; }),
             now_.end());
  entered_.clear();
  keys_.clear();
  for (const auto& [key, index] : now_) {
    if (!std::binary_search(previous_.begin(), previous_.end(), key)) entered_.push_back(index);
    keys_.push_back(key);
  }
  previous_.swap(keys_);
  return entered_;
}

void ContactTracker::Forget(const void* object) {
  std::erase_if(previous_, [object](const Key& k) { return k.lo == object || k.hi == object; });
}

}  // namespace engine
