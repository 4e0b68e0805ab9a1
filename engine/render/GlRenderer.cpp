#include "engine/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
// Depth and stencil share one 32-bit buffer: clearing one without the other makes a software
// rasteriser read and mask every pixel instead of filling, so they are always cleared together
// (the shadow pass relies on the stencil a camera's clear left at zero).
constexpr GLbitfield kClearAll = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
}  // namespace

bool GlRenderer::Init(std::string& error, int samples, bool samplesOnSoftware) {
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is not available (got " + std::to_string(epoxy_gl_version()) + ")";
    return false;
  }
  msaa_.SetSamples(samples, samplesOnSoftware);
  return scene_.Init(error) && (!overlay_ || overlay_->Init(error));
}

GlRenderer::~GlRenderer() {
  if (lastFrame_) glDeleteSync(static_cast<GLsync>(lastFrame_));
}

void GlRenderer::FrameShown() {
  constexpr GLuint64 kWaitLimitNs = 2'000'000'000;  // a stuck driver never stops the loop
  if (lastFrame_) {
    GLsync previous = static_cast<GLsync>(lastFrame_);
    glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitLimitNs);
    glDeleteSync(previous);
  }
  lastFrame_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void GlRenderer::DrawCamera(Camera& cam, int width, int height, unsigned screen) {
  glm::ivec4 vp;
  glm::ivec2 targetSize{width, height};
  if (!cam.targetTexture.empty()) {
    bool made = textures_.HasTarget(cam.targetTexture, cam.targetSize);
    if (made && cam.renderEvery > 1 && Time::frameCount() % cam.renderEvery != 0) return;  // keeps its last picture
    RenderTarget* rt = textures_.Target(cam.targetTexture, cam.targetSize);
    glBindFramebuffer(GL_FRAMEBUFFER, rt->fbo);
    vp = {0, 0, cam.targetSize.x, cam.targetSize.y};
    targetSize = cam.targetSize;
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, screen);
    vp = {int(std::lround(cam.viewport.x * width)), int(std::lround(cam.viewport.y * height)),
          int(std::lround(cam.viewport.z * width)), int(std::lround(cam.viewport.w * height))};
  }
  if (vp.z <= 0 || vp.w <= 0) return;
  glViewport(vp.x, vp.y, vp.z, vp.w);
  // A clear of the whole target is a cheap fill; a scissored one is drawn like a quad.
  bool whole = vp.x == 0 && vp.y == 0 && vp.z == targetSize.x && vp.w == targetSize.y;
  if (!whole) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.z, vp.w);
  }
  glDepthMask(GL_TRUE);
  if (cam.clearColor) {
    glm::vec4 c = cam.backgroundColor;
    glClearColor(c.r, c.g, c.b, 1.0f);
    glClear(kClearAll);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
  scene_.Draw(cam, vp, textures_, stats_);
}

void GlRenderer::RenderFrame() {
  stats_.Reset();
  const int w = Screen::width(), h = Screen::height();
  const unsigned screen = msaa_.Target(w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, screen);
  glViewport(0, 0, w, h);
  glClearColor(0.08f, 0.09f, 0.11f, 1.0f);
  glClear(kClearAll);

  std::vector<Camera*> cams;
  for (Camera* c : Camera::all())
    if (c->isActiveAndEnabled()) cams.push_back(c);
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) {
    bool at = !a->targetTexture.empty(), bt = !b->targetTexture.empty();
    return at != bt ? at : a->depth < b->depth;
  });
  for (Camera* c : cams) DrawCamera(*c, w, h, screen);
  glBindFramebuffer(GL_FRAMEBUFFER, screen);
  if (overlay_) overlay_->Draw(w, h, textures_, stats_);
  msaa_.Resolve();
}

bool GlRenderer::ReadPixels(PixelImage& out, std::string& error) {
  const int w = Screen::width(), h = Screen::height();
  if (w <= 0 || h <= 0) {
    error = "the window has no size";
    return false;
  }
  out = PixelImage(w, h);
  while (glGetError() != GL_NO_ERROR) {
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
  out.FlipVertically();
  // The back buffer's alpha is whatever blending left; a screenshot is opaque.
  for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  if (glGetError() != GL_NO_ERROR) {
    error = "reading the frame failed";
    return false;
  }
  return true;
}

}  // namespace engine
