/*
 * Links a component to its game object and to the engine's coroutine scheduler. The transform and
 * name are read through the owner, so Attach must have run first. Sequences and timed calls are
 * filed under this component, which is how they are found again for cancelling.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name; }

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // Without an owner only the flag is stored.
  if (owner_) owner_->RefreshLiveness();
}

bool Component::isActiveAndEnabled() const { return live; }

int Component::StartCoroutine(Co sequence) { return Engine::Get().coroutines().Start(this, std::move(sequence)); }
void Component::StopCoroutine(int id) { Engine::Get().coroutines().Stop(id); }
void Component::StopAllCoroutines() { Engine::Get().coroutines().StopCoroutinesOf(this); }

void Component::Invoke(std::function<void()> fn, float delay, float repeat) {
  // Dropped silently when not live, whereas starting a sequence then logs a warning.
  if (!live) return;
  Engine::Get().coroutines().Invoke(this, std::move(fn), delay, repeat);
}

void Component::CancelInvoke() { Engine::Get().coroutines().CancelInvokesOf(this); }

}  // namespace engine
