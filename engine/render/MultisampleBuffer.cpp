/*
 * Holds one multisampled framebuffer of a given size and blits it to framebuffer 0. SetSamples
 * settles the sample count, Target builds or reuses the GL objects for it, and Resolve copies the
 * colours out once the frame is drawn. A zero samples_ is the off state, and a zero fbo_ means
 * nothing is allocated. GL calls run throughout, so the context that made the buffer must be
 * current, also when a held buffer is destroyed.
 */
#include "engine/render/MultisampleBuffer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {

MultisampleBuffer::~MultisampleBuffer() { Release(); }

void MultisampleBuffer::SetSamples(int samples, bool onSoftware) {
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  std::string renderer = name ? name : "";
  bool software = renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos;
  if (software && !onSoftware) most = 0;
  int n = samples > 1 ? std::min(samples, int(most)) : 0;
  // The sample count is fixed when storage is allocated, so a changed count drops the buffer and
  // the next Target call builds a new one.
  if (n != samples_) Release();
  // Never 1: asking for 8 with a limit of 4 gives 4, while a limit of 1 gives 0.
  samples_ = n > 1 ? n : 0;
  Log::Info("anti-aliasing: " + (samples_ ? std::to_string(samples_) + " samples" : std::string("off")) + " (asked " +
            std::to_string(std::max(samples, 0)) + ", " + renderer + (software && !onSoftware ? ", software: none" : "") +
            ", up to " + std::to_string(most) + ")");
}

unsigned MultisampleBuffer::Target(int width, int height) {
  if (samples_ == 0) return 0;
  if (fbo_ && width == width_ && height == height_) return fbo_;
  // Comes before the size is stored, because Release zeroes width_ and height_.
  Release();
  width_ = width, height_ = height;
  glGenFramebuffers(1, &fbo_);
  glGenRenderbuffers(1, &color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  // Uses the same sample count as the colour storage; attachments with differing counts leave the
  // framebuffer incomplete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (complete) return fbo_;
  // Drawn plainly from now on rather than not at all.
  Log::Error("anti-aliasing: the driver refuses a " + std::to_string(samples_) + "-sample buffer; drawing without");
  Release();
  // Makes later Target calls return 0 at once, until SetSamples sets a count again.
  samples_ = 0;
  return 0;
}

void MultisampleBuffer::Resolve() {
  if (!fbo_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Source and destination rectangles are equal, as GL requires when resolving samples.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void MultisampleBuffer::Release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

}  // namespace engine
