#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <functional>

namespace engine {

std::vector<size_t> ContactTracker::Update(std::vector<Touch> touching) {
  std::less<const void*> less;
  std::vector<std::pair<Key, size_t>> now;
  now.reserve(touching.size());
  for (const Touch& t : touching) {
    Key k = less(t.a, t.b) ? Key{t.a, t.b} : Key{t.b, t.a};
    now.push_back({k, t.index});
  }
  std::sort(now.begin(), now.end(), [](const auto& x, const auto& y) {
    return x.first < y.first || (x.first == y.first && x.second < y.second);
  });
  now.erase(std::unique(now.begin(), now.end(), [](const auto& x, const auto& y) { return x.first == y.first; }),
            now.end());
  std::vector<size_t> entered;
  std::vector<Key> keys;
  keys.reserve(now.size());
  for (const auto& [key, index] : now) {
    if (!std::binary_search(previous_.begin(), previous_.end(), key)) entered.push_back(index);
    keys.push_back(key);
  }
  previous_ = std::move(keys);
  return entered;
}

void ContactTracker::Forget(const void* object) {
  std::erase_if(previous_, [object](const Key& k) { return k.lo == object || k.hi == object; });
}

}  // namespace engine
