#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The sound button of the settings page and of the pause page: its label and icon show the stored
// sound state, and a press flips that state through the sound handler; the button follows a
// tenth of a second later, as the sound change settles.
class SoundToggle : public engine::Component {
 public:
  engine::Ref<engine::Text> txt_SoundsText;
  engine::Ref<engine::Image> Img_Sound;
  std::string spr_SoundsOn = "ui:icon-sound-on";
  std::string spr_SoundsOff = "ui:icon-sound-off";

  // Seconds between a press and the button showing the new state.
  static constexpr float kRefreshDelay = 0.1f;

  void Load(engine::FieldReader& r) override;
  // Shows the stored state, the label in the player's language.
  void Refresh();
  // Flips the sound and refreshes kRefreshDelay later.
  void Toggle();
};
