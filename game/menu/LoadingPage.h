#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}

// The loading screen: two seconds after it starts it loads the scene named by
// StaticVariables::sSceneToBeLoaded, showing the load's progress on a bar, as a percentage and
// with a "Loading" text (in the player's language) whose dots cycle every 0.1 s. The loaded scene
// takes over only after the bar has shown full for a moment.
class LoadingPage : public engine::Component {
 public:
  // The running load, or none before it starts.
  std::shared_ptr<engine::AsyncOperation> _async;
  engine::Ref<engine::Image> _ProgressBarSlider;
  // The percentage and the animated text.
  engine::Ref<engine::Text> txt_Loading1;
  engine::Ref<engine::Text> txt_Loading;
  int length = 0;
  std::string _str = "Loading";
  float timer = 0.0f;

  static constexpr float kStartDelay = 2.0f;
  static constexpr float kDotStep = 0.1f;
  // A scene load's progress once it is ready to take over (the bar shows it full), and how long
  // the full bar stays before it does.
  static constexpr float kReadyProgress = 0.9f;
  static constexpr float kFullBarSeconds = 0.25f;

  void RequestToLoadNextScene();
  // Advances the dots by the frame's time.
  void SetLoadingText();

  void Load(engine::FieldReader& r) override;
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Co ieRequestToLoadNextScene();
};
