#pragma once
#include <functional>
#include <string>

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

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Scene-file fields; called once before Awake when the component comes from content.
  virtual void Load(FieldReader&) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() { emptyCallbacks |= kEmptyFixedUpdate; }
  virtual void Update() { emptyCallbacks |= kEmptyUpdate; }
  virtual void LateUpdate() { emptyCallbacks |= kEmptyLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(const ContactInfo&) {}
  virtual void OnCollisionEnter(const ContactInfo&) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationFocus(bool) {}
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
  // The default per-frame bodies are empty and note it here, so frames can pass over objects that
  // have nothing to run (overrides never call them); kStartDone once Start has run.
  static constexpr unsigned char kEmptyFixedUpdate = 1, kEmptyUpdate = 2, kEmptyLateUpdate = 4, kStartDone = 8;
  unsigned char emptyCallbacks = 0;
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
