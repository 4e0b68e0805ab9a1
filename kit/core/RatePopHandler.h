#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

// Opens the designed rate pop-up after a listed level: configuration loaded with the prompt
// enabled and the level in RatePopUp.levelNumbers, and the kit record loaded and not yet rated.
// The pop-up is the child "RatePopUp" of this component's object.
class RatePopHandler : public engine::Component {
 public:
  static inline engine::Ref<RatePopHandler> Instance;
  engine::Ref<engine::GameObject> RatePopObj;

  void ShowRatePopUp(int levelNumber);

  void Awake() override;
  void OnDestroy() override;
};
