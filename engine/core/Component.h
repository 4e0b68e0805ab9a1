#pragma once
#include <functional>
#include <string>
#include <type_traits>

#include <glm/glm.hpp>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class FieldReader;
class Collider;

// What a trigger or collision event tells a component about the other object.
struct ContactInfo {
  GameObject* other = nullptr;  // valid for the duration of the callback
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float impulse = 0.0f;
};

// Behaviour attached to a game object. The engine calls the lifecycle methods:
// Awake once when created active (or first activated), OnEnable/OnDisable as it becomes live or not,
// Start once before its first Update, Update/LateUpdate every frame while live, OnDestroy at the end
// of the frame it was destroyed in.
class Component : public Object {
 public:
  ~Component() override = default;

  // The object this component is attached to.
  GameObject* gameObject() const { return owner_; }
  // Its object's transform.
  Transform& transform() const;
  // Its object's name.
  const std::string& name() const;

  // Its own enabled flag (its object may still be inactive).
  bool enabled() const { return enabled_; }
  // Enables or disables it; OnEnable/OnDisable run when that changes whether it is live.
  void SetEnabled(bool value);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Scene-file fields; called once before Awake when the component comes from content.
  virtual void Load(FieldReader&) {}

  // Once, when first live or first loaded active; fields from a scene file are read by then.
  virtual void Awake() {}
  // Each time it becomes live (enabled and its object active).
  virtual void OnEnable() {}
  // Once, before its first Update.
  virtual void Start() {}
  // Every physics tick (60 Hz of game time) while live.
  virtual void FixedUpdate() {}
  // Every frame while live.
  virtual void Update() {}
  // Every frame after updates, sequences and tweens.
  virtual void LateUpdate() {}
  // What only a picture shows (wheel meshes, map markers, on-screen arrows), brought up to date
  // with the state now: after the late updates of every drawn frame, and before a picture or a
  // probe looks between undrawn ones (Engine::UpdatePictures). Headless frames leave it out, so
  // nothing the game's logic reads may be set here.
  virtual void UpdatePicture() {}
  // Each time it stops being live.
  virtual void OnDisable() {}
  // At the end of the frame it was destroyed in.
  virtual void OnDestroy() {}
  // Once when another body enters a trigger of this object (or this body enters one).
  virtual void OnTriggerEnter(const ContactInfo&) {}
  // Once when this object's body starts touching another.
  virtual void OnCollisionEnter(const ContactInfo&) {}
  // The program was paused (true) or resumed, e.g. behind a full-screen ad.
  virtual void OnApplicationPause(bool) {}
  // The window gained or lost focus.
  virtual void OnApplicationFocus(bool) {}
  // The program is about to quit.
  virtual void OnApplicationQuit() {}

  // Runs a step sequence owned by this component; it stops when the component is disabled or
  // destroyed. Returns an id for StopCoroutine.
  int StartCoroutine(Co sequence);
  void StopCoroutine(int id);
  void StopAllCoroutines();
  // Calls fn after `delay` seconds of scaled time (and then every `repeat` seconds when > 0).
  void Invoke(std::function<void()> fn, float delay, float repeat = 0.0f);
  void CancelInvoke();

  // Engine bookkeeping.
  // The frame passes a component has no body for, so frames can pass over objects with nothing
  // to run: the per-frame methods that its class does not override, found when it is created
  // (AddComponent, the registry), and kStartDone once Start has run. A component made any other
  // way takes every pass.
  static constexpr unsigned char kEmptyFixedUpdate = 1, kEmptyUpdate = 2, kEmptyLateUpdate = 4, kStartDone = 8,
                                 kEmptyUpdatePicture = 16;
  unsigned char emptyCallbacks = 0;
  // The kEmpty* bits of class T: each per-frame method that T and its bases below Component leave
  // as Component's own. An override the engine cannot see (not public) counts as a body.
  template <class T>
  static constexpr unsigned char EmptyPassesOf() {
    unsigned char empty = 0;
    if constexpr (requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; })
      empty |= kEmptyFixedUpdate;
    if constexpr (requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; })
      empty |= kEmptyUpdate;
    if constexpr (requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; })
      empty |= kEmptyLateUpdate;
    if constexpr (requires { requires std::is_same_v<decltype(&T::UpdatePicture), void (Component::*)()>; })
      empty |= kEmptyUpdatePicture;
    return empty;
  }
  void Attach(GameObject* owner) { owner_ = owner; }
  bool awoken = false;
  bool started = false;
  bool live = false;  // OnEnable has run without a matching OnDisable
  bool destroyed = false;

 private:
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
};

}  // namespace engine
