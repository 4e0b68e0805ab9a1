#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CoroutineScheduler.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// The engine's one context: scenes, frame loop, step sequences, tweens and plugged-in systems.
// One instance at a time (tests make their own); Engine::Get() reaches it from anywhere.
class Engine {
 public:
  Engine();
  ~Engine();
  static Engine& Get();
  static bool Exists();

  // One frame of `dt` real seconds, in this order:
  // input -> fixed physics ticks (60 Hz accumulator) -> trigger/collision events -> updates
  // -> step sequences and timed calls -> tweens -> late updates -> render
  // -> deferred destroys and scene swaps.
  void Frame(float dt);
  // One fixed tick now, as Frame runs it: every live component's FixedUpdate, then each system's
  // FixedStep (benchmarks time it on its own).
  void FixedTick();

  SceneManager& scenes() { return scenes_; }
  CoroutineScheduler& coroutines() { return coroutines_; }
  TweenManager& tweens() { return tweens_; }

  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);
  // A system the engine owns, made on first use (physics); it outlives every scene.
  template <class T>
  T& OwnedSystem() {
    for (auto& s : ownedSystems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return *t;
    auto made = std::make_unique<T>();
    T& ref = *made;
    ownedSystems_.push_back(std::move(made));
    AddSystem(&ref);
    return ref;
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

 private:
  template <class Fn>
  void ForEachLiveComponent(Fn&& fn);
  // The same for one per-frame callback (a Component::kEmpty* bit), passing over idle objects.
  template <class Fn>
  void ForEachInPass(unsigned char pass, Fn&& fn);
  void RunFixedTicks(float dt);
  void DestroyNow(GameObject* object);
  void BroadcastLive(const std::function<void(Component*)>& fn);

  std::unique_ptr<Scene> persistent_;
  SceneManager scenes_;
  CoroutineScheduler coroutines_;
  TweenManager tweens_;
  // Per frame pass: the objects that were not idle, in frame order, valid while nothing
  // structural changed (GameObject::structureEpoch) and the active scene stayed.
  struct PassCache {
    unsigned long long epoch = ~0ull;
    Scene* active = nullptr;
    std::vector<std::pair<Scene*, size_t>> busy;
  };
  PassCache passCache_[4];
  std::vector<EngineSystem*> systems_;
  std::vector<std::unique_ptr<EngineSystem>> ownedSystems_;
  std::vector<Ref<GameObject>> pendingObjects_;
  std::vector<Ref<Component>> pendingComponents_;
  float accumulator_ = 0.0f;
  bool quitRequested_ = false;
};

}  // namespace engine
