/*
 * Loads the object that holds the end point's parking pose and gives out its transform.
 */
#include "game/level/EndTriggerScript.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"

void EndTriggerScript::Load(engine::FieldReader& r) {
  t_EndpointResetter = r.Object("t_EndpointResetter");
  if (!t_EndpointResetter) r.Fail("t_EndpointResetter", "missing: every end point needs its resetter pose");
}

engine::Transform* EndTriggerScript::resetter() const {
  engine::GameObject* o = t_EndpointResetter.get();
  // Null once the reference no longer yields an object, so callers must test the result.
  return o ? &o->transform() : nullptr;
}
