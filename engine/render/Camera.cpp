/*
 * Keeps the live engine's enabled cameras and lights in two lists, reads their settings from
 * fields, and works out where a camera sees a world point. Enabling a component appends it to its
 * list and disabling erases it, so the lookups of the main camera and the sun depend on the order
 * of enabling. A world point passes through the view matrix, then the projection matrix, then the
 * division by w that gives viewport coordinates.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {
// The enabled cameras and lights of the live engine.
struct CameraRegistry : EngineState {
  // These pointers own nothing; an entry is good only between its component's OnEnable and
  // OnDisable.
  std::vector<Camera*> cameras;
  std::vector<Light*> lights;
};
std::vector<Camera*>& Cameras() { return Engine::Get().State<CameraRegistry>().cameras; }
std::vector<Light*>& Lights() { return Engine::Get().State<CameraRegistry>().lights; }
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
  targetTexture = r.String("targetTexture", targetTexture);
  if (r.Has("targetSize")) {
    auto v = r.IntArray("targetSize");
    // The size is tested first, so v[0] and v[1] are read only when they exist.
    if (v.size() != 2 || v[0] < 16 || v[1] < 16 || v[0] > 4096 || v[1] > 4096)
      r.Fail("targetSize", "expected [width, height] of 16..4096 pixels");
    targetSize = {v[0], v[1]};
  }
  clearColor = r.Bool("clearColor", clearColor);
  renderEvery = r.Int("renderEvery", renderEvery);
  if (renderEvery < 1) r.Fail("renderEvery", "must be at least 1");
  auto cull = r.FloatArray("layerCullDistances");
  // The array has 32 slots, and the copy below would run past its end with more. A shorter list
  // overwrites just the leading layers: two values set layers 0 and 1.
  if (cull.size() > 32) r.Fail("layerCullDistances", "at most 32 layers");
  std::copy(cull.begin(), cull.end(), layerCullDistances.begin());
  auto layers = r.IntArray("cullingLayers");
  // An empty list keeps the current mask; otherwise the mask is rebuilt from zero, so [0, 3] gives
  // 1 | 8 = 9.
  if (!layers.empty()) {
    cullingMask = 0;
    for (int l : layers) {
      if (l < 0 || l > 31) r.Fail("cullingLayers", "layers are 0..31");
      cullingMask |= 1u << l;
    }
  }
}

glm::mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  // Built from position and rotation alone, so the object's scale does not distort the view. An
  // unrotated camera at z = -10 sees the origin at view z = 10.
  glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
  // Our view space looks along +Z; OpenGL's looks along -Z, hence the mirror in Z.
  glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
  if (orthographic) {
    // Half extents: size 50 at aspect 2 gives h = 50 and w = 100, a view 200 units wide and 100
    // high.
    float h = orthographicSize, w = h * aspect;
    return glm::ortho(-w, w, -h, h, nearClip, farClip) * flip;
  }
  return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip) * flip;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world, float aspect) const {
  glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
  glm::vec4 clip = projectionMatrix(aspect) * view;
  // In perspective w equals the view depth, so a point level with the camera would divide by zero;
  // it reports the centre instead. Behind the camera w is negative and x and y come out mirrored,
  // so callers must check the sign of z.
  if (std::abs(clip.w) < 1e-6f) return {0.5f, 0.5f, view.z};
  glm::vec3 ndc = glm::vec3(clip) / clip.w;
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

void Camera::OnEnable() { Cameras().push_back(this); }
void Camera::OnDisable() { std::erase(Cameras(), this); }

const std::vector<Camera*>& Camera::all() { return Cameras(); }

// The strict comparison lets the camera enabled earlier win when depths are equal. The fallback
// takes the first enabled camera whatever its depth; with none enabled the result is null.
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

void Light::OnEnable() { Lights().push_back(this); }
void Light::OnDisable() { std::erase(Lights(), this); }
// When the first light is disabled, the next one in order of enabling becomes the sun.
Light* Light::sun() { return Lights().empty() ? nullptr : Lights().front(); }

}  // namespace engine
