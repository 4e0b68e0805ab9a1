/*
 * Builds the window, input, UI events, audio and rendering for the current engine, and takes them
 * down again in reverse. It owns these parts, while the engine is given plain pointers to them, so
 * they are unregistered before they are destroyed. It also supplies the commands and probes that
 * scenarios use: key and pointer commands queue input on InputSystem, and the screenshot command
 * and focus probe reach the live object through Instance().
 */
#include "engine/presentation/Presentation.h"

#include <cstdlib>
#include <future>

#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/automation/Probes.h"
#include "engine/automation/ScenarioRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/media/MediaComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSprites.h"

namespace engine {

Presentation::Presentation(const Options& o) {
  // Set first, so Instance() already finds this object while the parts below are being built;
  // until each is assigned, its pointer is still null.
  Engine::Get().SetSlot(this);
  if (!o.headless) {
    // The UI's sprites (the engine's and those registered so far, each set a pure function of
    // constant shapes, painted once per program) are painted on a worker while the window and
    // its OpenGL driver load; the UI renderer's atlas below then finds them ready instead of
    // painting them on the start-up's path.
    auto sprites = std::async(std::launch::async, [sets = UiSprites::Get().sets()] {
      for (UiSprites::Set paint : sets) paint();
    });
    // Opens while the worker paints. The future from std::async waits in its destructor at the end
    // of this block, so painting has finished before the renderer is created further down.
    window_ = std::make_unique<Window>();
    // After a failed Open the input and render systems get a null window, just as in a headless
    // run.
    if (!window_->Open(o.window)) window_.reset();
  } else {
    Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
  }
  input_ = std::make_unique<InputSystem>(window_.get());
  events_ = std::make_unique<EventSystem>();
  audio_ = std::make_unique<AudioSystem>(!o.headless && o.audio);
  RenderSystem::Overlay ui{[] { return std::make_unique<UiRenderer>(); }, [] { UiLayout::Settle(); }};
  render_ = std::make_unique<RenderSystem>(window_.get(), RenderSystem::AntiAliasing{o.samples, o.samplesOnSoftware}, std::move(ui));
  Engine& e = Engine::Get();
  // Registered only once all four are built, so a constructor that throws leaves the engine with
  // no pointer to a destroyed system.
  e.AddSystem(input_.get());
  e.AddSystem(events_.get());
  e.AddSystem(audio_.get());
  e.AddSystem(render_.get());
}

Presentation::~Presentation() {
  // The engine may already be gone, and then there is nothing to unregister from.
  if (Engine::Exists()) {
    Engine& e = Engine::Get();
    e.RemoveSystem(render_.get());
    e.RemoveSystem(audio_.get());
    e.RemoveSystem(events_.get());
    e.RemoveSystem(input_.get());
    e.SetSlot<Presentation>(nullptr, this);
  }
  render_.reset();
  audio_.reset();
  events_.reset();
  input_.reset();
  Font::CloseAll();
  // Released last because the input and render systems were given its raw pointer.
  window_.reset();
}

Presentation* Presentation::Instance() { return Engine::FindSlotted<Presentation>(); }

bool Presentation::windowOpen() const { return window_ && window_->isOpen(); }

void Presentation::RegisterComponents() {
  RegisterRenderComponents();
  RegisterUiComponents();
  RegisterAudioComponents();
  RegisterMediaComponents();
}

namespace {

bool KeyCommand(const std::vector<std::string>& a, std::string& error) {
  SDL_Scancode code = KeyboardTracker::Lookup(a[0]);
  if (code == SDL_SCANCODE_UNKNOWN) {
    error = "unknown key '" + a[0] + "' (SDL key names: Up, Escape, A, Space ...)";
    return false;
  }
  if (a[1] == "down" || a[1] == "tap") InputSystem::QueueKey(code, true);
  // A tap queues a press, a frame break and a release, in that order, so the two key events are
  // kept apart.
  if (a[1] == "tap") InputSystem::QueueFrameBreak();
  if (a[1] == "up" || a[1] == "tap") InputSystem::QueueKey(code, false);
  return true;
}

bool PointerCommand(const std::vector<std::string>& a, std::string&) {
  PointerEvent e;
  e.kind = a[0] == "down" ? PointerEvent::Kind::Down : a[0] == "up" ? PointerEvent::Kind::Up : PointerEvent::Kind::Move;
  // Scripts give positions in reference units, which are converted here to the pixels a
  // PointerEvent carries.
  e.pixel = Input::ReferenceToPixels({std::strtof(a[1].c_str(), nullptr), std::strtof(a[2].c_str(), nullptr)});
  InputSystem::QueuePointer(e);
  return true;
}

bool ScreenshotCommand(const std::vector<std::string>& a, std::string& error) {
  Presentation* p = Presentation::Instance();
  if (!p) {
    error = "no renderer in this run";
    return false;
  }
  return p->render().Screenshot(a[0], error);
}

// Needs an enabled Text on an active object whose whole text equals wanted, so "Play" does not
// match "Play again". Position and overlap are not tested, and without an engine the answer is
// false.
std::optional<std::string> TextVisible(const std::string& wanted) {
  bool found = false;
  if (Engine::Exists())
    Engine::Get().ForEachObject([&](GameObject* o) {
      if (found || !o->activeInHierarchy()) return;
      for (Text* t : o->GetComponents<Text>())
        if (t->enabled() && t->text == wanted) found = true;
    });
  return ProbeText(found);
}

}  // namespace

void Presentation::RegisterAutomation() {
  ScenarioRunner::RegisterCommand("click", [](const std::vector<std::string>& a, std::string& error) {
    return EventSystem::ClickByName(a[0], error);
  });
  ScenarioRunner::RegisterCommand("key", KeyCommand);
  ScenarioRunner::RegisterCommand("pointer", PointerCommand);
  ScenarioRunner::RegisterCommand("screenshot", ScreenshotCommand);
  Probes::Register("text-visible", true, TextVisible);
  Probes::RegisterField("Screen.width", [] { return std::to_string(Screen::width()); });
  Probes::RegisterField("Screen.height", [] { return std::to_string(Screen::height()); });
  Probes::RegisterField("Screen.fullScreen", [] { return ProbeText(Screen::fullScreen()); });
  // The object the keyboard and gamepad focus is on ("" when the frame is hidden).
  Probes::RegisterField("FocusNavigator.focused", [] {
    // Looked up on each read, so the probe can be registered before a Presentation exists and
    // gives an empty name while there is none.
    Presentation* p = Presentation::Instance();
    GameObject* f = p ? p->events().navigator().shownFocus() : nullptr;
    return f ? f->name : std::string();
  });
}

}  // namespace engine
