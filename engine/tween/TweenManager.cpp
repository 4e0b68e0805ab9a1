/*
 * Turns typed tweens into closures over their end values and runs them from one vector. Float,
 * Vec2 and Vec3 wrap interpolation and the setter call into an Apply and pass it to Add, which
 * stores the tween under the next id for Tick to step. Killing a tween just marks it; RemoveDead
 * erases marked ones, but holds off while ticking_ is set. Appending in id order and erasing
 * without reordering keep the vector sorted, which Find relies on.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// Exact at both ends (e = 0 gives `from`, e = 1 gives `to`), unlike from + (to - from) * e.
template <class T>
T Lerp(const T& from, const T& to, float e) {
  // Progress past 1 overshoots instead of being clamped: from 10 to 20 at e = 1.1 gives -1 + 22 =
  // 21.
  return from * (1.0f - e) + to * e;
}

}  // namespace

TweenHandle TweenManager::Float(const void* target, std::weak_ptr<void> alive, float from, float to,
                                float duration, std::function<void(float)> setter) {
  return Add(target, std::move(alive), duration, [from, to, setter = std::move(setter)](float e) {
    const float value = Lerp(from, to, e);
    if (setter) setter(value);
    return value;
  });
}

TweenHandle TweenManager::Vec2(const void* target, std::weak_ptr<void> alive, glm::vec2 from,
                               glm::vec2 to, float duration,
                               std::function<void(glm::vec2)> setter) {
  return Add(target, std::move(alive), duration, [from, to, setter = std::move(setter)](float e) {
    if (setter) setter(Lerp(from, to, e));
    return e;
  });
}

TweenHandle TweenManager::Vec3(const void* target, std::weak_ptr<void> alive, glm::vec3 from,
                               glm::vec3 to, float duration,
                               std::function<void(glm::vec3)> setter) {
  return Add(target, std::move(alive), duration, [from, to, setter = std::move(setter)](float e) {
    if (setter) setter(Lerp(from, to, e));
    return e;
  });
}

TweenHandle TweenManager::Add(const void* target, std::weak_ptr<void> alive, float duration,
                              Tween::Apply apply) {
  // Ids start at 1, so the 0 of an empty handle matches no tween.
  const std::uint64_t id = nextId_++;
  tweens_.push_back(std::make_unique<Tween>(id, target, std::move(alive), duration, kDefaultEase,
                                            std::move(apply)));
  return TweenHandle(this, id);
}

void TweenManager::Tick(float scaledDelta, float unscaledDelta) {
  ticking_ = true;
  // Index over the tweens that existed when the frame began: callbacks may append more.
  const std::size_t count = tweens_.size();
  // Indexing instead of iterators, because an append from a callback may reallocate the vector.
  for (std::size_t i = 0; i < count; ++i) tweens_[i]->Step(scaledDelta, unscaledDelta);
  ticking_ = false;
  RemoveDead();
}

void TweenManager::Cancel(const void* target) {
  for (auto& tween : tweens_) {
    if (tween->Target() == target) tween->Kill();
  }
  RemoveDead();
}

void TweenManager::Finish(const void* target) {
  // Completion callbacks may add tweens: only those that existed before are finished.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (tweens_[i]->Target() == target) tweens_[i]->Finish();
  RemoveDead();
}

// Counts instead of taking the vector's size, since dead tweens stay in it until the end of a
// Tick.
int TweenManager::Count() const {
  return static_cast<int>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->IsLive(); }));
}

void TweenManager::Clear() {
  for (auto& tween : tweens_) tween->Kill();
  RemoveDead();
}

Tween* TweenManager::Find(std::uint64_t id) {
  // The search lands on the first id not below the key, so the id must still be compared: among 3,
  // 5 and 8, looking for 6 lands on 8 and gives nullptr. A dead tween awaiting removal is reported
  // as absent too.
  const auto it = std::lower_bound(tweens_.begin(), tweens_.end(), id,
                                   [](const auto& t, std::uint64_t key) { return t->Id() < key; });
  if (it == tweens_.end() || (*it)->Id() != id || !(*it)->IsLive()) return nullptr;
  return it->get();
}

// Deferred while ticking: the tween whose callback is running must stay where it is.
void TweenManager::RemoveDead() {
  if (ticking_) return;
  std::erase_if(tweens_, [](const auto& t) { return !t->IsLive(); });
}

}  // namespace engine
