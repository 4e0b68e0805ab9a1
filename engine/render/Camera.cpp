#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> c;
  return c;
}
}  // namespace

void Camera::Load(FieldReader& r) {
  fieldOfView = r.Float("fieldOfView", fieldOfView);
  nearClip = r.Float("nearClip", nearClip);
  farClip = r.Float("farClip", farClip);
  backgroundColor = r.Color("backgroundColor", backgroundColor);
  depth = r.Int("depth", depth);
  orthographic = r.Bool("orthographic", orthographic);
  orthographicSize = r.Float("orthographicSize", orthographicSize);
  if (r.Has("viewport")) {
    auto v = r.FloatArray("viewport");
    if (v.size() != 4) r.Fail("viewport", "expected [x, y, width, height]");
    viewport = {v[0], v[1], v[2], v[3]};
  }
  auto cull = r.FloatArray("layerCullDistances");
  if (cull.size() > 32) r.Fail("layerCullDistances", "at most 32 layers");
  std::copy(cull.begin(), cull.end(), layerCullDistances.begin());
  auto layers = r.IntArray("cullingLayers");
  if (!layers.empty()) {
    cullingMask = 0;
    for (int l : layers) {
      if (l < 0 || l > 31) r.Fail("cullingLayers", "layers are 0..31");
      cullingMask |= 1u << l;
    }
  }
}

void Camera::OnEnable() { Cameras().push_back(this); }
void Camera::OnDisable() { std::erase(Cameras(), this); }

const std::vector<Camera*>& Camera::all() { return Cameras(); }

Camera* Camera::main() {
  Camera* best = nullptr;
  for (Camera* c : Cameras())
    if (c->gameObject()->CompareTag("MainCamera") && (!best || c->depth > best->depth)) best = c;
  if (!best && !Cameras().empty()) best = Cameras().front();
  return best;
}

void Light::Load(FieldReader& r) {
  color = glm::vec3(r.Color("color", glm::vec4(color, 1.0f)));
  intensity = r.Float("intensity", intensity);
  ambient = r.Float("ambient", ambient);
}

}  // namespace engine
