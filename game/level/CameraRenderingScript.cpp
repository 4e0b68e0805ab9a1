/*
 * Fills a 32-entry table of culling distances and hands it to the camera on the same object, if
 * there is one.
 */
#include "game/level/CameraRenderingScript.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

std::array<float, 32> CameraRenderingScript::Distances() {
  std::array<float, 32> d{};
  const float far[] = {10, 15, 20, 30, 50, 75, 100};
  // i = 0 fills entry 25 with 10, i = 6 the last entry, 31, with 100.
  for (int i = 0; i < 7; ++i) d[static_cast<size_t>(25 + i)] = far[i];
  return d;
}

void CameraRenderingScript::Start() {
  if (auto* cam = gameObject()->GetComponent<engine::Camera>()) cam->layerCullDistances = Distances();
}
