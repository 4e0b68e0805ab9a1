#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/CoroutineScheduler.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// The engine's one context: scenes, frame loop, step sequences, tweens and plugged-in systems.
// One instance at a time (tests make their own); Engine::Get() reaches it from anywhere.
class Engine {
 public:
  Engine();
  ~Engine();
  // The live engine; it must exist.
  static Engine& Get();
  // Whether an engine is alive (components leaving at shutdown ask).
  static bool Exists();
  // The live engine's serial number (each new engine takes the next), or 0 while none lives. Any
  // thread may read it: work queued across threads carries it, so that an engine never runs what
  // was queued for an earlier one.
  static std::uint64_t Serial();

  // One frame of `dt` real seconds, in this order:
  // input -> fixed physics ticks (60 Hz accumulator) -> trigger/collision events -> updates
  // -> step sequences and timed calls -> tweens -> late updates -> pictures (drawn frames only)
  // -> render -> deferred destroys and scene swaps.
  void Frame(float dt);
  // Whether frames are drawn (the default; a headless run's renderer says no). Undrawn frames
  // leave out every component's UpdatePicture until something looks (UpdatePictures).
  void SetFramesDrawn(bool drawn) { framesDrawn_ = drawn; }
  bool framesDrawn() const { return framesDrawn_; }
  // Brings what only pictures show up to date with the state now, when undrawn frames left it
  // behind: before a headless screenshot is drawn, a probe is read or the pointer hits the UI
  // (pictures include UI elements). Returns whether it had to.
  bool UpdatePictures();
  // One fixed tick now, as Frame runs it: every live component's FixedUpdate, then each system's
  // FixedStep (benchmarks time it on its own).
  void FixedTick();
  // Who decides each frame's step instead of the loop (null: the loop's own); the clock must
  // outlive its use or be cleared.
  void SetFrameClock(FrameClock* clock) { clock_ = clock; }
  FrameClock* frameClock() const { return clock_; }
  // Drops the part of a fixed tick carried over from earlier frames, so that a run started now
  // ticks the same way whatever ran before it.
  void ResetFixedTicks() { accumulator_ = 0.0f; }

  // Its scenes and scene loads.
  SceneManager& scenes() { return scenes_; }
  // Its step sequences and timed calls.
  CoroutineScheduler& coroutines() { return coroutines_; }
  // Its running tweens.
  TweenManager& tweens() { return tweens_; }
  // This engine's frame timing (Time's static readers show the live engine's).
  Time& time() { return time_; }

  // Plugs a system into the frame (after those already in), or takes it out.
  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);
  // The engine's own instance of T (an EngineState: physics, input, registries, caches), made on
  // first use and kept until the engine ends, after every scene; an EngineSystem also joins the
  // frame.
  template <class T>
  T& State() {
    if (T* found = FindState<T>()) return *found;
    auto made = std::make_unique<T>();
    T& ref = *made;
    states_.push_back({&StateKey<T>::id, std::move(made)});
    if constexpr (std::is_base_of_v<EngineSystem, T>) AddSystem(&ref);
    return ref;
  }
  // The engine's T if it was made already, else nullptr.
  template <class T>
  T* FindState() const {
    const void* key = &StateKey<T>::id;
    // Readers in hot paths (screen size, input) hit the small direct-mapped cache.
    std::uintptr_t k = reinterpret_cast<std::uintptr_t>(key);
    Cached& slot = cache_[(k ^ (k >> 5) ^ (k >> 10)) % kCacheSlots];
    if (slot.key == key) return static_cast<T*>(slot.state);
    for (const auto& s : states_)
      if (s.key == key) {
        slot = {key, s.state.get()};
        return static_cast<T*>(s.state.get());
      }
    return nullptr;
  }
  // T of the live engine, or nullptr when no engine exists or T was never made.
  template <class T>
  static T* FindCurrent() {
    return Exists() ? Get().FindState<T>() : nullptr;
  }
  // The live engine's instance of T for use from any thread (T guards its own members), made on
  // first use; null while no engine lives. The engine lets go of it when it ends, so a thread still
  // holding a copy reaches what no engine reads any more.
  template <class T>
  static std::shared_ptr<T> Shared() {
    return std::static_pointer_cast<T>(SharedState(&StateKey<T>::id, [] { return std::shared_ptr<void>(std::make_shared<T>()); }));
  }
  // The object of type T recorded in this engine's EngineSlot<T>, or null.
  template <class T>
  static T* FindSlotted() {
    auto* slot = FindCurrent<EngineSlot<T>>();
    return slot ? slot->object : nullptr;
  }
  // Records `object` as this engine's T (null to clear it, when it is still `object`).
  template <class T>
  void SetSlot(T* object, T* leaving = nullptr) {
    auto& slot = State<EngineSlot<T>>();
    if (!leaving || slot.object == leaving) slot.object = object;
  }
  bool AnySystemBusy() const;

  // Creates an object in the active scene.
  GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
  // Marks an object (and its children) or a component for destruction at the end of the frame.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  void DontDestroyOnLoad(GameObject* object);
  // Runs pending destroys now (end of frame, scene unload).
  void FlushDestroys();
  Scene& persistentScene() { return *persistent_; }

  // Active objects by name (or "A/B" path) across all loaded scenes, the persistent one included.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    ForEachObject([&](GameObject* o) {
      if (found || (!includeInactive && !o->activeInHierarchy())) return;
      found = o->GetComponent<T>();
    });
    return found;
  }
  void ForEachObject(const std::function<void(GameObject*)>& fn) const;

  // Application events from the window or the platform.
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Engine bookkeeping for components.
  void CancelOwnedBy(Component* owner);
  // Counts changes that can give a frame pass new work (GameObject::NoteStructureChange).
  void NoteStructureChange() { ++structureEpoch_; }

 private:
  template <class Fn>
  void ForEachLiveComponent(Fn&& fn);
  // The same for one per-frame callback (a Component::kEmpty* bit), passing over idle objects.
  template <class Fn>
  void ForEachInPass(unsigned char pass, Fn&& fn);
  void RunFixedTicks(float dt);
  void RunPicturePass();
  void DestroyNow(GameObject* object);
  void BroadcastLive(const std::function<void(Component*)>& fn);
  static std::shared_ptr<void> SharedState(const void* key, std::shared_ptr<void> (*make)());

  Time time_;
  std::unique_ptr<Scene> persistent_;
  SceneManager scenes_;
  CoroutineScheduler coroutines_;
  TweenManager tweens_;
  // Per frame pass: the objects that were not idle, in frame order, valid while nothing
  // structural changed (structureEpoch_) and the active scene stayed.
  struct PassCache {
    unsigned long long epoch = ~0ull;
    Scene* active = nullptr;
    std::vector<std::pair<Scene*, size_t>> busy;
  };
  PassCache passCache_[5];
  // One address per state type, so lookups compare pointers only.
  template <class T>
  struct StateKey {
    static constexpr char id = 0;
  };
  struct OwnedState {
    const void* key;
    std::unique_ptr<EngineState> state;
  };
  struct Cached {
    const void* key = nullptr;
    EngineState* state = nullptr;
  };
  static constexpr size_t kCacheSlots = 32;
  std::vector<EngineSystem*> systems_;
  std::vector<OwnedState> states_;
  // What Shared made, by state key; guarded by a lock of the engine's, since any thread reaches it.
  std::vector<std::pair<const void*, std::shared_ptr<void>>> shared_;
  mutable Cached cache_[kCacheSlots];
  std::vector<Ref<GameObject>> pendingObjects_;
  std::vector<Ref<Component>> pendingComponents_;
  float accumulator_ = 0.0f;
  FrameClock* clock_ = nullptr;
  unsigned long long structureEpoch_ = 0;
  bool quitRequested_ = false;
  bool framesDrawn_ = true;
  bool picturesBehind_ = false;  // an undrawn frame left out the picture pass since it last ran
};

}  // namespace engine
