#include "engine/render/RenderSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"

namespace engine {

RenderSystem::RenderSystem(Window* window, AntiAliasing samples, Overlay overlay)
    : window_(window), samples_(samples), overlay_(std::move(overlay)) {
  if (window_ && window_->isOpen()) {
    std::string error;
    if (!(renderer_ = MakeGl(error))) Log::Error("renderer: " + error);
  }
  if (!renderer_) renderer_ = std::make_unique<NullRenderer>();
  // Headless frames are not drawn, so they can leave out what only a picture shows.
  Engine::Get().SetFramesDrawn(window_ && window_->isOpen() && renderer_->drawsPixels());
}

std::unique_ptr<Renderer> RenderSystem::MakeGl(std::string& error) {
  auto gl = std::make_unique<GlRenderer>();
  if (overlay_.make) gl->SetOverlay(overlay_.make());
  if (!gl->Init(error, samples_.samples, samples_.onSoftware)) return nullptr;
  return gl;
}

RenderSystem::~RenderSystem() {
  renderer_.reset();  // GL objects go while their context lives
  captureWindow_.reset();
  if (Engine::Exists()) Engine::Get().SetFramesDrawn(true);
}

void RenderSystem::Draw() {
  Engine::Get().UpdatePictures();  // a headless frame's picture pass was left out
  renderer_->RenderFrame();
}

std::string RenderSystem::videoDriver() const {
  bool open = (window_ && window_->isOpen()) || (captureWindow_ && captureWindow_->isOpen());
  return open ? Window::VideoDriver() : "none";
}

bool RenderSystem::EnsureDrawing(std::string& error) {
  if (renderer_->drawsPixels()) return true;
  if (!captureWindow_) {
    captureWindow_ = std::make_unique<Window>();
    Window::Options o;
    o.hidden = true;
    o.offscreen = true;
    o.vsync = false;
    o.width = Screen::width();
    o.height = Screen::height();
    if (!captureWindow_->Open(o)) {
      error = "no offscreen OpenGL context for screenshots";
      captureWindow_.reset();
      return false;
    }
  }
  std::unique_ptr<Renderer> gl = MakeGl(error);
  if (!gl) return false;
  renderer_ = std::move(gl);
  return true;
}

bool RenderSystem::Write(const std::filesystem::path& file, std::string& error) {
  PixelImage img;
  if (!renderer_->ReadPixels(img, error)) return false;
  if (!img.SavePng(file, &error)) return false;
  Log::Info("screenshot " + file.string() + ": " + std::to_string(img.width) + "x" + std::to_string(img.height) +
            ", video driver " + videoDriver());
  return true;
}

void RenderSystem::Render() {
  bool headless = !(window_ && window_->isOpen());
  // Headless frames stay undrawn; a headless screenshot draws its own frame. The UI still moves
  // wherever a drawn frame's layout would move it (the overlay's layOut settles the layout):
  // anchored positions are relative to the last layout, so skipping it would let a slide that
  // starts before the first layout end somewhere else than on screen.
  if (headless && pendingCapture_.empty()) {
    if (!renderer_->drawsPixels()) renderer_->RenderFrame();
    if (overlay_.layOut) overlay_.layOut();
    return;
  }
  std::string error;
  if (!pendingCapture_.empty() && !EnsureDrawing(error)) {
    Log::Error("screenshot: " + error);
    pendingCapture_.clear();
    captureDone_ = true;
    captureOk_ = false;
    return;
  }
  Draw();
  if (!pendingCapture_.empty()) {
    captureOk_ = Write(pendingCapture_, error);
    if (!captureOk_) Log::Error("screenshot: " + error);
    captureDone_ = true;
    pendingCapture_.clear();
  }
  if (headless) return;
  window_->Swap();
  renderer_->FrameShown();
}

void RenderSystem::RequestCapture(const std::filesystem::path& file) {
  pendingCapture_ = file;
  captureDone_ = captureOk_ = false;
}

bool RenderSystem::Screenshot(const std::filesystem::path& file, std::string& error) {
  if (!EnsureDrawing(error)) return false;
  Draw();
  return Write(file, error);
}

}  // namespace engine
