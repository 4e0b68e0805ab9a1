#pragma once

namespace engine {

// An off-screen multisampled colour and depth-stencil buffer the size of the screen: the frame is
// drawn into it and resolved into the window's back buffer, so edges are anti-aliased whatever
// the window system's own buffers offer (software GL gives a window no samples of its own).
class MultisampleBuffer {
 public:
  MultisampleBuffer() = default;
  MultisampleBuffer(const MultisampleBuffer&) = delete;
  MultisampleBuffer& operator=(const MultisampleBuffer&) = delete;
  ~MultisampleBuffer();

  // Samples per pixel wanted (0 or 1 is off); capped at what the driver offers. A software
  // rasteriser (llvmpipe) offers samples at two to three times the cost of a frame, so it gets
  // none unless `onSoftware`.
  void SetSamples(int samples, bool onSoftware);
  // Samples per pixel in use (0 when off, not offered, or the buffer could not be made).
  int samples() const { return samples_; }
  // The framebuffer to draw the frame into for that size: this buffer's, or 0 (the window's)
  // when multisampling is off.
  unsigned Target(int width, int height);
  // Copies the drawn frame into the window's back buffer (nothing when off).
  void Resolve();

 private:
  void Release();
  int samples_ = 0;
  int width_ = 0, height_ = 0;
  unsigned fbo_ = 0, color_ = 0, depth_ = 0;
};

}  // namespace engine
