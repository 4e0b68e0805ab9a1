#include "game/menu/LoadingPage.h"

#include <algorithm>
#include <array>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/LanguageHandler.h"
#include "game/state/StaticVariables.h"

void LoadingPage::Load(engine::FieldReader& r) {
  _ProgressBarSlider = r.Get<engine::Image>("_ProgressBarSlider");
  txt_Loading1 = r.Get<engine::Text>("txt_Loading1");
  txt_Loading = r.Get<engine::Text>("txt_Loading");
}

void LoadingPage::Awake() { engine::AudioListener::SetVolume(StaticVariables::MasterVolume()); }

void LoadingPage::Start() {
  Invoke([this] { RequestToLoadNextScene(); }, kStartDelay);
  if (engine::Image* bar = _ProgressBarSlider.get()) bar->fillAmount = 0.0f;
  if (engine::Text* t = txt_Loading1.get()) t->text = "0 %";
  // In the player's language from the first frame, not only once the dots start.
  _str = LanguageHandler::GetCurrentLanguageText("Loading");
  if (engine::Text* t = txt_Loading.get(); t && !_str.empty()) t->text = _str;
}

void LoadingPage::RequestToLoadNextScene() { StartCoroutine(ieRequestToLoadNextScene()); }

engine::Co LoadingPage::ieRequestToLoadNextScene() {
  const std::string target = StaticVariables::sSceneToBeLoaded;
  if (target.empty()) co_return;
  auto& scenes = engine::Engine::Get().scenes();
  // An unknown name is reported and the screen stays as it is.
  if (!scenes.IsRegistered(target)) {
    engine::Log::Error("LoadingPage: no scene named '" + target + "' in the build");
    co_return;
  }
  _async = scenes.LoadSceneAsync(target);
  // A load takes a frame or two: the scene is held back once it is ready, so the full bar is
  // on screen for a moment before the next scene replaces it.
  _async->allowSceneActivation = false;
  std::shared_ptr<engine::AsyncOperation> load = _async;
  auto ready = engine::WaitUntil([load] { return load->progress >= kReadyProgress; });
  co_await ready;
  auto shown = engine::WaitForSeconds(kFullBarSeconds);
  co_await shown;
  _async->allowSceneActivation = true;
  // Awaited from a local: GCC 12 would destroy the awaiter's shared handle twice as a temporary.
  auto done = engine::WaitFor(_async);
  co_await done;
}

void LoadingPage::Update() {
  if (!_async) return;
  if (engine::Image* bar = _ProgressBarSlider.get()) {
    bar->fillAmount = std::clamp(_async->progress + 0.1f, 0.0f, 1.0f);
    int percent = static_cast<int>(bar->fillAmount * 100.0f);
    if (engine::Text* t = txt_Loading1.get()) t->text = std::to_string(percent) + " %";
  }
  SetLoadingText();
}

void LoadingPage::SetLoadingText() {
  static const std::array<const char*, 4> kDots = {".", "..", "...", ""};
  timer += engine::Time::deltaTime();
  if (timer < kDotStep) return;
  timer = 0.0f;
  int step = length++;
  if (step >= 3) length = 0;
  // "Loading" in the player's language, then the step's dots.
  _str = LanguageHandler::GetCurrentLanguageText("Loading") + kDots[static_cast<size_t>(std::clamp(step, 0, 3))];
  if (engine::Text* t = txt_Loading.get()) t->text = _str;
}
