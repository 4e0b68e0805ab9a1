#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace sdk {

// The social network's login dialog, drawn in the game window over the game: who asks, the
// permissions asked for, and the buttons "SocialLoginAccept" and "SocialLoginCancel". Lives on
// an object of the persistent scene, made on first use. Main thread only.
class SocialLoginDialog : public engine::Component {
 public:
  static constexpr int kSortingOrder = 950;
  using Answer = std::function<void(bool accepted)>;

  // The dialog of the live engine.
  static SocialLoginDialog& Get();
  // The dialog of the live engine when one was made, else null.
  static SocialLoginDialog* Find();

  // Shows the dialog; `answer` runs once, with the player's choice (false when it is closed
  // some other way). A dialog already on screen is answered false first.
  void Show(const std::string& appName, const std::vector<std::string>& permissions, Answer answer);
  // Closes it as a refusal.
  void Close() { Finish(false); }
  bool shown() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  void Finish(bool accepted);
  engine::Text* Label(engine::GameObject* parent, const std::string& name, int size, float y, float width);
  engine::GameObject* Button(const std::string& name, const std::string& label, float x, bool accept);

  engine::GameObject* shade_ = nullptr;  // the dialog and the darkened game behind it
  engine::GameObject* panel_ = nullptr;
  engine::Text* title_ = nullptr;
  engine::Text* permissions_ = nullptr;
  Answer answer_;
};

}  // namespace sdk
