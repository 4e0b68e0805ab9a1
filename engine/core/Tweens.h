#pragma once
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

// Tweens of a game object's transform or of a plain value, bound to the object: they stop when it
// dies and Tweens::Cancel(object) stops them all. Duration defaults to 1 s, the curve to
// ease-out exponential.
namespace Tweens {

// Moves the object to a world position.
TweenHandle Move(GameObject* object, glm::vec3 to, float duration = 1.0f);
// Moves the object to a position in its parent's space.
TweenHandle MoveLocal(GameObject* object, glm::vec3 to, float duration = 1.0f);
// Scales the object to a local scale.
TweenHandle Scale(GameObject* object, glm::vec3 to, float duration = 1.0f);
// A value owned by the object (an alpha, a fill amount, a counter).
TweenHandle Value(GameObject* object, float from, float to, float duration, std::function<void(float)> setter);
TweenHandle Value(GameObject* object, glm::vec2 from, glm::vec2 to, float duration, std::function<void(glm::vec2)> setter);
// Stops every tween of the object without calling its callbacks.
void Cancel(GameObject* object);
// Puts every tween of the object at its end at once, completion callbacks included.
void Finish(GameObject* object);

}  // namespace Tweens
}  // namespace engine
