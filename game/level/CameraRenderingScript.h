#pragma once
#include <array>

#include "engine/core/Component.h"

// Gives its camera per-layer culling distances: small scenery layers vanish with distance.
class CameraRenderingScript : public engine::Component {
 public:
  void Start() override;
  // Layers 0..24 use the far plane (0); layers 25..31 end at these distances.
  static std::array<float, 32> Distances();
};
