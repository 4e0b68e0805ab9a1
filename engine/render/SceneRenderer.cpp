#include "engine/render/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Both programs share one vertex stage; the fragment stage comes with and without the texture
// read. A software rasteriser runs both sides of a branch on a uniform, so an untextured surface
// would pay for the texture read it does not use.
constexpr const char* kVersion = "#version 330 core\n";
constexpr const char* kTexturedDefine = "#define TEXTURED\n";

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 8) in vec3 aNormal;
layout(location = 2) in vec4 iM0;
layout(location = 3) in vec4 iM1;
layout(location = 4) in vec4 iM2;
layout(location = 5) in vec4 iM3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iUv;
uniform mat4 uViewProj;
uniform int uUnlit;
uniform vec3 uCamPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform vec3 uSky;
uniform vec3 uGround;
out vec2 vUv;
flat out vec4 vColor;
out vec3 vFromEye;
flat out vec3 vLight;
void main() {
  mat4 m = mat4(iM0, iM1, iM2, iM3);
  vec4 w = m * vec4(aPos, 1.0);
  vUv = aUv * iUv.zw + iUv.xy;
  vColor = iColor;
  vLight = vec3(1.0);
  if (uUnlit == 0) {
    vec3 n = normalize(transpose(inverse(mat3(m))) * aNormal);
    vec3 toSun = -uLightDir;
    // Sun, a soft sky fill from the opposite side and a sky/ground hemisphere: faces turned
    // away from the sun stay readable instead of going black.
    vec3 fillDir = normalize(vec3(-toSun.x, 0.4, -toSun.z));
    float sun = max(dot(n, toSun), 0.0);
    float fill = max(dot(n, fillDir), 0.0);
    vec3 hemi = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vLight = hemi * (0.45 + 0.5 * uAmbient) + uSky * fill * 0.15 + uLightColor * sun * 0.55;
  }
  vFromEye = w.xyz - uCamPos;
  gl_Position = uViewProj * w;
}
)";

// Lighting is per face (computed once per vertex of a face that owns its vertices), so the
// per-pixel work is a texture read, the haze and a mix: what a software rasteriser does fastest.
// The instance colour is one per object, so it is not interpolated across the face. The haze
// needs the distance of the pixel itself: a face as large as the ground has all its corners in
// the haze while its middle is near the eye, and a haze blended between the corners covers it.
constexpr const char* kFragment = R"(
in vec2 vUv;
flat in vec4 vColor;
in vec3 vFromEye;
flat in vec3 vLight;
uniform sampler2D uTex;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 frag;
void main() {
  vec4 c = vColor;
#ifdef TEXTURED
  c *= texture(uTex, vUv);
#endif
  float f = clamp((length(vFromEye) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  frag = vec4(mix(c.rgb * vLight, uFogColor, f * f), c.a);
}
)";

// Plane i of the frustum (Gribb-Hartmann), normalised.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
  auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  std::array<glm::vec4, 6> p = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                                row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  for (auto& q : p) q /= glm::length(glm::vec3(q));
  return p;
}

// Shadows lie flat on the ground plane, just above the roads and bay paint; nearer than this
// from the eye they are drawn, farther they are too small to matter.
constexpr float kShadowHeight = 0.065f;
constexpr float kShadowDistance = 90.0f;
constexpr float kShadowCasterTop = 0.3f;  // flatter things (ground, roads, paint) cast none
const glm::vec4 kShadowColor{0.0f, 0.02f, 0.05f, 0.32f};

glm::vec3 SunDirection() {
  if (Light* sun = Light::sun()) return sun->transform().forward();
  return glm::normalize(glm::vec3(-0.35f, -1.0f, 0.45f));
}

// Projects every point along the sun's direction onto the plane y = h.
glm::mat4 GroundProjection(glm::vec3 l, float h) {
  if (l.y > -0.1f) l = glm::normalize(glm::vec3(l.x, -0.1f, l.z));  // a low sun: long, not endless
  glm::mat4 m(1.0f);
  m[1][0] = -l.x / l.y;
  m[1][1] = 0.0f;
  m[1][2] = -l.z / l.y;
  m[3][0] = l.x * h / l.y;
  m[3][1] = h;
  m[3][2] = l.z * h / l.y;
  return m;
}

}  // namespace

namespace {
void DeleteBuffers(unsigned& vao, unsigned& vbo, unsigned& ebo) {
  glDeleteVertexArrays(1, &vao);
  glDeleteBuffers(1, &vbo);
  glDeleteBuffers(1, &ebo);
}
}  // namespace

SceneRenderer::~SceneRenderer() {
  for (auto& [k, m] : meshes_) DeleteBuffers(m.vao, m.vbo, m.ebo);
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

void SceneRenderer::ReleaseDeadMeshes() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (!it->second.source.expired()) {
      ++it;
      continue;
    }
    // No renderer holds a dead mesh, so its batches are empty this frame.
    const GpuMesh* dead = &it->second;
    std::erase_if(opaque_, [dead](const auto& entry) { return entry.first.mesh == dead; });
    shadows_.erase(dead);
    DeleteBuffers(it->second.vao, it->second.vbo, it->second.ebo);
    it = meshes_.erase(it);
  }
}

bool SceneRenderer::Init(std::string& error) {
  const std::string vertex = std::string(kVersion) + kVertex;
  if (!plain_.Build(vertex.c_str(), (std::string(kVersion) + kFragment).c_str(), error)) return false;
  if (!textured_.Build(vertex.c_str(), (std::string(kVersion) + kTexturedDefine + kFragment).c_str(), error)) return false;
  glGenBuffers(1, &instanceBuffer_);
  return true;
}

SceneRenderer::GpuMesh* SceneRenderer::MeshFor(const std::shared_ptr<const MeshData>& data) {
  if (!data || data->indices.empty()) return nullptr;
  if (auto it = meshes_.find(data.get()); it != meshes_.end() && it->second.source.lock() == data) return &it->second;
  // A mesh not seen before (levels build their own): the buffers of meshes that died go first,
  // so a long session keeps only what is alive, and a reused address starts afresh.
  ReleaseDeadMeshes();
  GpuMesh& m = meshes_[data.get()];
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ebo);
  m.source = data;
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, data->vertices.size() * sizeof(MeshData::Vertex), data->vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshData::Vertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(MeshData::Vertex), reinterpret_cast<void*>(offsetof(MeshData::Vertex, uv)));
  glEnableVertexAttribArray(8);
  glVertexAttribPointer(8, 3, GL_FLOAT, GL_FALSE, sizeof(MeshData::Vertex), reinterpret_cast<void*>(offsetof(MeshData::Vertex, normal)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, data->indices.size() * sizeof(std::uint32_t), data->indices.data(), GL_STATIC_DRAW);
  for (int loc = 2; loc <= 7; ++loc) {
    glEnableVertexAttribArray(loc);
    glVertexAttribDivisor(loc, 1);
  }
  glBindVertexArray(0);
  m.indexCount = static_cast<int>(data->indices.size());
  glm::vec3 lo = data->boundsMin(), hi = data->boundsMax();
  m.center = (lo + hi) * 0.5f;
  m.halfExtent = (hi - lo) * 0.5f;
  m.radius = glm::length(hi - lo) * 0.5f;
  return &m;
}

void SceneRenderer::Collect(const Camera& camera, const glm::mat4& viewProj, TextureCache& textures, RenderStats& stats) {
  for (auto& [k, list] : opaque_) list.clear();
  transparent_.clear();
  for (auto& [k, list] : shadows_) list.clear();
  // Orthographic views are the mini-map's: a plan, without shadows.
  bool shadows = !camera.orthographic;
  shadowProjection_ = GroundProjection(SunDirection(), kShadowHeight);
  planes_ = FrustumPlanes(viewProj);
  const glm::vec3 eye = camera.transform().position();
  for (MeshRenderer* r : MeshRenderer::all()) {
    if (!r->visible || !r->isActiveAndEnabled()) continue;
    GameObject* o = r->gameObject();
    int layer = o->layer & 31;
    if (!(camera.cullingMask & (1u << layer))) continue;
    GpuMesh* mesh = MeshFor(r->customMesh ? r->customMesh : MeshLibrary::Get(r->mesh));
    if (!mesh) continue;
    glm::mat4 model = o->transform().localToWorldMatrix();
    glm::vec3 centre = glm::vec3(model * glm::vec4(mesh->center, 1.0f));
    float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
    float radius = mesh->radius * scale;
    float limit = camera.layerCullDistances[layer];
    float distance = glm::length(centre - eye);
    bool outside = limit > 0.0f && distance - radius > limit;
    for (const auto& p : planes_)
      if (glm::dot(glm::vec3(p), centre) + p.w < -radius) outside = true;
    if (outside) {
      ++stats.culled;
      continue;
    }
    const GlTexture* tex = textures.Get(r->material.texture);
    Key key{mesh, tex ? tex->id : 0u, r->material.unlit};
    Instance inst{model, r->material.color, glm::vec4(r->material.mainTextureOffset(), r->tiling)};
    if (r->material.transparent) {
      transparent_.push_back({distance, key, inst});
      continue;
    }
    opaque_[key].push_back({distance, key, inst});
    if (shadows && r->castShadows && !r->material.unlit) AddShadow(*mesh, model, distance);
  }
}

void SceneRenderer::AddShadow(const GpuMesh& mesh, const glm::mat4& model, float distance) {
  if (distance > kShadowDistance) return;
  glm::vec3 c = glm::vec3(model * glm::vec4(mesh.center, 1.0f));
  float top = c.y + std::abs(model[0][1]) * mesh.halfExtent.x + std::abs(model[1][1]) * mesh.halfExtent.y +
              std::abs(model[2][1]) * mesh.halfExtent.z;
  if (top < kShadowCasterTop) return;
  shadows_[&mesh].push_back({shadowProjection_ * model, kShadowColor, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f)});
}

void SceneRenderer::SetUniforms(GlProgram& program, const Camera& camera, const glm::mat4& viewProj) {
  program.Use();
  glUniformMatrix4fv(program.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glm::vec3 eye = camera.transform().position();
  glUniform3fv(program.Uniform("uCamPos"), 1, glm::value_ptr(eye));
  glm::vec3 dir = SunDirection();
  glm::vec3 color(1.0f, 0.97f, 0.9f);
  float ambient = 0.55f;
  if (Light* sun = Light::sun()) {
    color = sun->color * sun->intensity;
    ambient = sun->ambient;
  }
  glUniform3fv(program.Uniform("uLightDir"), 1, glm::value_ptr(dir));
  glUniform3fv(program.Uniform("uLightColor"), 1, glm::value_ptr(color));
  glUniform1f(program.Uniform("uAmbient"), ambient);
  glm::vec3 sky = glm::vec3(camera.backgroundColor);
  glUniform3fv(program.Uniform("uSky"), 1, glm::value_ptr(glm::mix(sky, glm::vec3(1.0f), 0.35f)));
  glUniform3f(program.Uniform("uGround"), 0.55f, 0.50f, 0.45f);
  glUniform3fv(program.Uniform("uFogColor"), 1, glm::value_ptr(sky));
  // Orthographic views (mini-maps) look straight down from far away: no haze there.
  float far = camera.orthographic ? 1e9f : camera.farClip;
  glUniform2f(program.Uniform("uFog"), far * 0.45f, far);
  glUniform1i(program.Uniform("uTex"), 0);
}

void SceneRenderer::DrawRun(const Key& key, size_t first, size_t count, RenderStats& stats) {
  GlProgram& program = key.texture ? textured_ : plain_;
  if (current_ != &program) {
    program.Use();
    current_ = &program;
  }
  glBindVertexArray(key.mesh->vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const size_t stride = sizeof(Instance);
  // Offsets into the bound buffer, summed as integers: arithmetic on a null pointer is undefined.
  const size_t base = first * stride;
  const auto at = [base](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
  for (int c = 0; c < 4; ++c)
    glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, model) + c * sizeof(glm::vec4)));
  glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, uv)));
  if (key.texture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, key.texture);
  }
  glUniform1i(program.Uniform("uUnlit"), key.unlit ? 1 : 0);
  glDrawElementsInstanced(GL_TRIANGLES, key.mesh->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
  ++stats.drawCalls;
  stats.instances += static_cast<int>(count);
  stats.triangles += long(key.mesh->indexCount / 3) * long(count);
}

void SceneRenderer::Draw(const Camera& camera, const glm::ivec4& vp, TextureCache& textures, RenderStats& stats) {
  if (vp.z <= 0 || vp.w <= 0) return;
  glm::mat4 viewProj = camera.projectionMatrix(float(vp.z) / float(vp.w)) * camera.viewMatrix();
  Collect(camera, viewProj, textures, stats);
  ++stats.cameras;
  stats.meshes = static_cast<int>(meshes_.size());

  // Everything of this camera goes up in one buffer; batches draw from their slice of it.
  upload_.clear();
  std::vector<std::pair<Key, std::pair<size_t, size_t>>> runs;
  // Near to far, batches by their nearest part: depth testing then skips most hidden pixels,
  // which is what a software rasteriser spends its time on.
  std::vector<std::pair<float, std::vector<Sorted>*>> order;
  for (auto& [key, list] : opaque_) {
    if (list.empty()) continue;
    std::sort(list.begin(), list.end(), [](const Sorted& a, const Sorted& b) { return a.distance < b.distance; });
    order.push_back({list.front().distance, &list});
  }
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [d, list] : order) {
    runs.push_back({list->front().key, {upload_.size(), list->size()}});
    for (const Sorted& s : *list) upload_.push_back(s.instance);
  }
  size_t opaqueRuns = runs.size();
  for (auto& [mesh, list] : shadows_) {
    if (list.empty()) continue;
    runs.push_back({Key{mesh, 0u, true}, {upload_.size(), list.size()}});
    upload_.insert(upload_.end(), list.begin(), list.end());
  }
  size_t shadowRuns = runs.size();
  std::stable_sort(transparent_.begin(), transparent_.end(), [](const Sorted& a, const Sorted& b) { return a.distance > b.distance; });
  for (const Sorted& s : transparent_) {
    if (runs.size() > opaqueRuns && runs.back().first == s.key) ++runs.back().second.second;
    else runs.push_back({s.key, {upload_.size(), 1}});
    upload_.push_back(s.instance);
  }
  if (upload_.empty()) return;

  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  size_t bytes = upload_.size() * sizeof(Instance);
  if (bytes > instanceCapacity_) {
    instanceCapacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
  } else {
    glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);  // orphan: no wait on the last frame
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, upload_.data());

  SetUniforms(plain_, camera, viewProj);
  SetUniforms(textured_, camera, viewProj);
  current_ = &textured_;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The Z mirror of the projection turns counter-clockwise faces clockwise on screen.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (size_t i = 0; i < runs.size(); ++i) {
    if (i == opaqueRuns) {
      // Each pixel of ground is darkened once, however many flattened faces and casters cover
      // it: the first marks the stencil (left at zero by the camera's clear), the rest fail on
      // the mark.
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      glDisable(GL_CULL_FACE);
      glEnable(GL_STENCIL_TEST);
      glStencilMask(0xFF);
      glStencilFunc(GL_EQUAL, 0, 0xFF);
      glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    }
    if (i == shadowRuns) {
      glDisable(GL_STENCIL_TEST);
      glEnable(GL_CULL_FACE);
    }
    DrawRun(runs[i].first, runs[i].second.first, runs[i].second.second, stats);
  }
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace engine
