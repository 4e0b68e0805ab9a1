#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}
class LevelDetails;
class SwipeControl;

// The level page's details panel: follows the carousel's card with the level's title, time limit,
// truck requirement and hint, selects that level, and locks the play button while the level is
// locked.
class LevelDetailsPanel : public engine::Component {
 public:
  // The cards, the panel's texts, the carousel and the play button.
  std::vector<engine::Ref<LevelDetails>> _lvlObjects;
  engine::Ref<engine::Text> txt_levelTitle, txt_LevelTime, txt_TruckReq, txt_Gamehints;
  engine::Ref<SwipeControl> _ctrl;
  engine::Ref<engine::GameObject> obj_PlayBtn;
  // One truck requirement text and one driving hint per card (language keys).
  std::vector<std::string> LevelHints, GameHints;
  // The card shown (-1 before the first) and the truck its level needs (-1 before the first).
  int currentVal = -1;
  int RequiredTruck = -1;

  void Load(engine::FieldReader& r) override;
  // Fills the panel when the carousel's card changed.
  void UpdateLevelDetails();
  // The card of StaticVariables::iSelectedLevel, or null.
  LevelDetails* SelectedCard() const;
  // The truck the selected level needs. A menu opened straight on the truck page (after a retry)
  // has not shown the panel yet; the level being replayed still sets the requirement.
  int TruckRequired();

 private:
  void SetPlayButtonLocked(bool locked);
  // Multiplies `tint` into every graphic below `parent`.
  static void DimGraphicsUnder(engine::GameObject* parent, glm::vec4 tint);

  // The play button's authored colour, which the lock tint multiplies.
  std::optional<glm::vec4> playButtonColor_;
};
