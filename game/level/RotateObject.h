#pragma once
#include "engine/core/Component.h"

// Spins its object about its own vertical axis (end point markers).
class RotateObject : public engine::Component {
 public:
  void Load(engine::FieldReader& r) override;
  void Update() override;

  float RoteationSpeed = 0.0f;  // degrees per second
};
