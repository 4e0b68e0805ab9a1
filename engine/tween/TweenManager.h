#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

// Owns every running tween and advances them once per frame. Tweens bind to their target weakly:
// `target` is only a key for Cancel(target); `alive` is the target's lifetime token, and once it
// expires the tween is dropped without calling anything, so a tween never touches a dead object.
// An empty token counts as expired: callers without an object pass a token they keep alive.
//
// Timing: a tween first applies on the first Tick at which its delay has elapsed (time left over
// past the delay counts towards the motion); at the end the setter gets exactly `to` (or `from`
// after ping-pong cycles), then onComplete runs once. A non-positive duration finishes on the first
// application at `to`, ignoring ping-pong. Callbacks may create, cancel or clear tweens during
// Tick: tweens created there first move on the next Tick, and removal waits until Tick ends.
class TweenManager {
 public:
  // Duration for callers that have no reason to choose one.
  static constexpr float kDefaultDuration = 1.0f;
  // Curve of a new tween until SetEase changes it.
  static constexpr Ease kDefaultEase = Ease::EaseOutExpo;

  TweenManager() = default;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Tweens a float from `from` to `to`; the update callback receives the value.
  TweenHandle Float(const void* target, std::weak_ptr<void> alive, float from, float to,
                    float duration, std::function<void(float)> setter);
  // Tweens a 2D vector (anchored positions); the update callback receives the eased progress.
  TweenHandle Vec2(const void* target, std::weak_ptr<void> alive, glm::vec2 from, glm::vec2 to,
                   float duration, std::function<void(glm::vec2)> setter);
  // Tweens a 3D vector (positions, scales); the update callback receives the eased progress.
  TweenHandle Vec3(const void* target, std::weak_ptr<void> alive, glm::vec3 from, glm::vec3 to,
                   float duration, std::function<void(glm::vec3)> setter);

  // Generic form for wrappers: picks Float, Vec2 or Vec3 by the value type.
  template <class T>
  TweenHandle To(const void* target, std::weak_ptr<void> alive, T from, T to, float duration,
                 std::type_identity_t<std::function<void(T)>> setter) {
    if constexpr (std::is_same_v<T, float>) {
      return Float(target, std::move(alive), from, to, duration, std::move(setter));
    } else if constexpr (std::is_same_v<T, glm::vec2>) {
      return Vec2(target, std::move(alive), from, to, duration, std::move(setter));
    } else {
      static_assert(std::is_same_v<T, glm::vec3>, "tweens move float, glm::vec2 or glm::vec3");
      return Vec3(target, std::move(alive), from, to, duration, std::move(setter));
    }
  }

  // Advances every tween by one frame; each uses the scaled or, if it ignores the time scale,
  // the unscaled delta.
  void Tick(float scaledDelta, float unscaledDelta);
  // Cancels every tween of the target; their callbacks are not called.
  void Cancel(const void* target);
  // Finishes every tween of the target at once (Tween::Finish), in creation order.
  void Finish(const void* target);
  // Number of live tweens (finished and cancelled ones excluded).
  int Count() const;
  // Cancels everything (scene swaps).
  void Clear();
  // The live tween with this id, or nullptr; what handles go through. A tween killed through it
  // is freed at the end of the next Tick.
  Tween* Find(std::uint64_t id);

 private:
  TweenHandle Add(const void* target, std::weak_ptr<void> alive, float duration,
                  Tween::Apply apply);
  void RemoveDead();

  // Kept in creation (= id) order. unique_ptr keeps a tween in place while its own callback runs
  // and appends new tweens to the vector.
  std::vector<std::unique_ptr<Tween>> tweens_;
  std::uint64_t nextId_ = 1;
  bool ticking_ = false;
};

}  // namespace engine
