#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// A perspective view from its object's transform (looking along +Z). Objects on a layer whose
// culling distance is non-zero are drawn only within that distance.
class Camera : public Component {
 public:
  void Load(FieldReader& r) override;
  void OnEnable() override;
  void OnDisable() override;

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;  // m
  float farClip = 1000.0f;  // m; beyond it nothing draws
  glm::vec4 backgroundColor{0.53f, 0.75f, 0.92f, 1.0f};  // what the view is cleared to
  // Per layer, the distance beyond which its objects are not drawn; 0 sets no limit but farClip.
  std::array<float, 32> layerCullDistances{};
  int depth = 0;  // higher draws later (on top)
  // Viewport rectangle in 0..1 of the screen (mini-maps draw into a corner).
  glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};
  bool orthographic = false;
  float orthographicSize = 50.0f;  // half height in world units
  // Bit mask of layers this camera draws.
  unsigned cullingMask = 0xffffffffu;
  // When set, the camera draws into the named render texture (a RawImage shows "rt:NAME")
  // instead of the screen; targetSize is its size in pixels.
  std::string targetTexture;
  glm::ivec2 targetSize{256, 256};
  // Draws only every Nth frame (render textures that need not keep up, like a mini-map).
  int renderEvery = 1;
  // Whether to clear to the background colour first (overlay cameras keep what is there).
  bool clearColor = true;

  // World to view space (the camera looks along +Z, +X is screen right).
  glm::mat4 viewMatrix() const;
  // View to OpenGL clip space for a viewport of this width/height ratio.
  glm::mat4 projectionMatrix(float aspect) const;
  // Where a world point lands in the viewport: x, y in 0..1 from the bottom left, z the distance
  // along the view direction (negative behind the camera).
  glm::vec3 WorldToViewportPoint(const glm::vec3& world, float aspect) const;

  // The enabled camera with the highest depth tagged "MainCamera", else any enabled one.
  static Camera* main();
  static const std::vector<Camera*>& all();
};

// The sun: a directional light along its object's forward.
class Light : public Component {
 public:
  void Load(FieldReader& r) override;
  void OnEnable() override;
  void OnDisable() override;
  // The enabled light that lights the scene (the first one), or nullptr.
  static Light* sun();

  glm::vec3 color{1.0f, 0.97f, 0.9f};  // the light's colour
  float intensity = 1.0f;  // scales the direct light
  float ambient = 0.35f;  // light every surface gets, facing or not
};

}  // namespace engine
