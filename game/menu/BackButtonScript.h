#pragma once
#include "engine/core/Component.h"

// Keeps the back-button holder object alive across scene changes; nothing else.
class BackButtonScript : public engine::Component {
 public:
  void Awake() override;
};
