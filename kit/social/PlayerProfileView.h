#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class RawImage;
class Text;
}  // namespace engine

// The player on the main menu: the name and picture the login hub last reported (a guest shows
// the name "Guest" and the stand-in icon; nothing is shown before a login and after a sign-out),
// and the button that shares the game's link. The hub keeps the profile, because the login
// usually ends on the login scene, before this menu exists.
class PlayerProfileView : public engine::Component, public engine::ButtonClickHandler {
 public:
  // Shown while a name is known.
  engine::Ref<engine::GameObject> Card;
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::RawImage> Picture;
  // The stand-in icon, shown while no picture came.
  engine::Ref<engine::GameObject> DefaultPicture;

  static inline const std::string kShareButton = "ShareGame";

  // Shares the game's link through the social network, or says why it cannot.
  void Share();

  void Load(engine::FieldReader& r) override;
  void Start() override;
  void Update() override;
  void OnButtonClick(const std::string& buttonName) override;

 private:
  void Show(const std::string& name, const std::string& texture);

  std::string shownName_;
  std::string shownTexture_;
};
