#include "engine/core/Tweens.h"

#include "engine/core/Engine.h"

namespace engine::Tweens {

// Each setter re-checks the object through a weak reference; the manager already drops tweens of
// dead targets, this keeps the lambdas honest if a tween outlives a scene swap mid-tick.
TweenHandle Move(GameObject* o, glm::vec3 to, float duration) {
  Ref<GameObject> ref(o);
  return Engine::Get().tweens().Vec3(o, o->Token(), o->transform().position(), to, duration, [ref](glm::vec3 v) {
    if (ref) ref->transform().SetPosition(v);
  });
}

TweenHandle MoveLocal(GameObject* o, glm::vec3 to, float duration) {
  Ref<GameObject> ref(o);
  return Engine::Get().tweens().Vec3(o, o->Token(), o->transform().localPosition, to, duration, [ref](glm::vec3 v) {
    if (ref) ref->transform().localPosition = v;
  });
}

TweenHandle Scale(GameObject* o, glm::vec3 to, float duration) {
  Ref<GameObject> ref(o);
  return Engine::Get().tweens().Vec3(o, o->Token(), o->transform().localScale, to, duration, [ref](glm::vec3 v) {
    if (ref) ref->transform().localScale = v;
  });
}

TweenHandle Value(GameObject* o, float from, float to, float duration, std::function<void(float)> setter) {
  return Engine::Get().tweens().Float(o, o->Token(), from, to, duration, std::move(setter));
}

TweenHandle Value(GameObject* o, glm::vec2 from, glm::vec2 to, float duration, std::function<void(glm::vec2)> setter) {
  return Engine::Get().tweens().Vec2(o, o->Token(), from, to, duration, std::move(setter));
}

void Cancel(GameObject* o) { Engine::Get().tweens().Cancel(o); }

void Finish(GameObject* o) { Engine::Get().tweens().Finish(o); }

}  // namespace engine::Tweens
