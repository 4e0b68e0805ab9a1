#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenOverlay.h"

namespace engine {

class Window;

// The render step of the frame: draws through the window's renderer (or the null renderer when
// headless) and presents. Screenshots are taken from the drawn frame; a headless run that asks
// for one gets a hidden window on SDL's offscreen driver, drawn on demand only.
class RenderSystem : public EngineSystem {
 public:
  // Multisample anti-aliasing asked for.
  struct AntiAliasing {
    int samples = 0;  // per pixel, 0 = off
    bool onSoftware = false;  // also on a software rasteriser
  };
  // What is drawn over the cameras (the UI): made anew for each OpenGL renderer, and laid out
  // alone on the frames that are not drawn. Left empty, nothing is.
  struct Overlay {
    std::function<std::unique_ptr<ScreenOverlay>()> make;
    std::function<void()> layOut;
  };
  // `window` null or closed: headless, null renderer (a headless screenshot draws like the
  // window would).
  RenderSystem(Window* window, AntiAliasing samples, Overlay overlay = {});
  ~RenderSystem() override;

  void Render() override;

  // Writes the frame drawn next (in this frame's render step) to `file`; `done` tells how it went.
  void RequestCapture(const std::filesystem::path& file);
  bool captureDone() const { return captureDone_; }
  bool captureOk() const { return captureOk_; }
  // Draws the current state now and writes it (scenario command; needs no frame step).
  bool Screenshot(const std::filesystem::path& file, std::string& error);

  // The renderer in use (OpenGL, or the null one when nothing draws).
  Renderer& renderer() { return *renderer_; }
  // Counts of the last frame's draws (benchmarks, tests).
  const RenderStats& stats() const { return renderer_->stats(); }
  // The video driver that draws ("none" while headless without a screenshot).
  std::string videoDriver() const;

 private:
  bool EnsureDrawing(std::string& error);
  // An OpenGL renderer with the overlay, ready in the current context; null with the reason.
  std::unique_ptr<Renderer> MakeGl(std::string& error);
  // Draws the current state (what undrawn frames left behind brought up to date first).
  void Draw();
  bool Write(const std::filesystem::path& file, std::string& error);

  Window* window_;
  AntiAliasing samples_;
  Overlay overlay_;
  std::unique_ptr<Window> captureWindow_;
  std::unique_ptr<Renderer> renderer_;
  std::filesystem::path pendingCapture_;
  bool captureDone_ = false;
  bool captureOk_ = false;
};

}  // namespace engine
