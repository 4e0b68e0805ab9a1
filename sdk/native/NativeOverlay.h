#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace sdk {

// The UI the desktop native class draws over the game: a canvas above every other one, kept
// across scene loads, with a toast strip, a loading panel and a two-button alert. The alert's
// buttons are named by their labels, so pressing "Update" is `click Update` in a scenario.
class NativeOverlay : public engine::Component {
 public:
  static constexpr float kToastSeconds = 2.0f;
  static constexpr int kSortingOrder = 1000;

  // The overlay of the running engine, created on first use.
  static NativeOverlay& Get();

  void ShowToast(const std::string& text);
  void ShowLoading(const std::string& title, const std::string& message);
  void HideLoading();
  void ShowAlert(const std::string& title, const std::string& message, const std::string& yes, const std::string& no,
                 std::function<void(bool)> answer);
  // Closes a shown alert with the second button's answer.
  void Cancel() { Answer(false); }
  bool alertShown() const;
  bool loadingShown() const;

  void Awake() override;
  void Update() override;

 private:
  engine::GameObject* Panel(const std::string& name, glm::vec4 color, bool fullScreen);
  engine::Text* Label(engine::GameObject* parent, const std::string& name, int size, glm::vec2 at, glm::vec2 box);
  engine::GameObject* AlertButton(const std::string& label, glm::vec2 at, bool yes);
  void Answer(bool yes);

  // Its own children; a part that is gone (destroyed from outside) is skipped.
  engine::Ref<engine::GameObject> toast_;
  engine::Ref<engine::Text> toastText_;
  engine::Ref<engine::GameObject> loading_;
  engine::Ref<engine::Text> loadingText_;
  engine::Ref<engine::GameObject> alert_;
  engine::Ref<engine::Text> alertTitle_;
  engine::Ref<engine::Text> alertMessage_;
  engine::Ref<engine::GameObject> yes_;
  engine::Ref<engine::GameObject> no_;
  std::function<void(bool)> answer_;
  double toastUntil_ = -1.0;
};

}  // namespace sdk
