#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

// One star of the rate pop-up: a tap passes the star's index, its object's name ("0" to "4"),
// to the pop-up.
class OnClickRate : public engine::Component {
 public:
  engine::Ref<engine::Button> button;
  void Awake() override;

 private:
  void Clicked();
};
