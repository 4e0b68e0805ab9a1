#include "game/menu/LevelDetailsPanel.h"

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/ButtonClickAnimation.h"
#include "game/menu/LevelDetails.h"
#include "game/menu/LevelTexts.h"
#include "game/menu/SwipeControl.h"
#include "game/menu/UITextObserver.h"
#include "game/state/StaticVariables.h"

using engine::GameObject;

namespace {

// A translated text that follows later language changes.
void Follow(const engine::Ref<engine::Text>& t, const std::string& key, std::vector<std::string> args = {}) {
  UITextObserver::Follow(t.get(), key, std::move(args));
}

}  // namespace

void LevelDetailsPanel::Load(engine::FieldReader& r) {
  for (GameObject* o : r.Objects("_lvlObjects")) {
    LevelDetails* d = o ? o->GetComponent<LevelDetails>() : nullptr;
    if (!d) r.Fail("_lvlObjects", "every card needs LevelDetails");
    _lvlObjects.emplace_back(d);
  }
  txt_levelTitle = r.Get<engine::Text>("txt_levelTitle");
  txt_LevelTime = r.Get<engine::Text>("txt_LevelTime");
  txt_TruckReq = r.Get<engine::Text>("txt_TruckReq");
  txt_Gamehints = r.Get<engine::Text>("txt_Gamehints");
  _ctrl = r.Get<SwipeControl>("_ctrl");
  obj_PlayBtn = r.Object("obj_PlayBtn");
  LevelHints = r.StringArray("LevelHints");
  GameHints = r.StringArray("GameHints");
  if (LevelHints.size() != _lvlObjects.size() || GameHints.size() != _lvlObjects.size())
    r.Fail("LevelHints", "one truck requirement and one driving hint per card");
}

LevelDetails* LevelDetailsPanel::SelectedCard() const {
  int index = StaticVariables::iSelectedLevel - 1;
  if (index < 0 || index >= static_cast<int>(_lvlObjects.size())) return nullptr;
  return _lvlObjects[index].get();
}

int LevelDetailsPanel::TruckRequired() {
  if (RequiredTruck < 0)
    if (LevelDetails* card = SelectedCard()) RequiredTruck = card->truckReq;
  return RequiredTruck;
}

void LevelDetailsPanel::UpdateLevelDetails() {
  SwipeControl* ctrl = _ctrl.get();
  if (!ctrl) return;
  // Until its set-up the carousel holds the card its first glide starts from; the panel shows the
  // card the set-up sends it to.
  int target = ctrl->isSetUp ? ctrl->currentValue : std::clamp(StaticVariables::iUnlockedLevels - 1, 0, ctrl->maxValue);
  if (target == currentVal) return;
  int count = static_cast<int>(std::min({_lvlObjects.size(), LevelHints.size(), GameHints.size()}));
  if (count == 0) return;
  // The carousel keeps its index on the cards; a stray value still shows a real card.
  int value = std::clamp(target, 0, count - 1);
  currentVal = target;
  StaticVariables::iSelectedLevel = value + 1;
  Follow(txt_levelTitle, "Level {0} Details", {std::to_string(value + 1)});
  LevelDetails* card = _lvlObjects[value].get();
  if (engine::Text* time = txt_LevelTime.get()) time->text = LevelTexts::FormatLevelTime(card ? card->TimeToComplete : 0);
  Follow(txt_TruckReq, LevelHints[value]);
  Follow(txt_Gamehints, GameHints[value]);
  RequiredTruck = card ? card->truckReq : 1;
  SetPlayButtonLocked(StaticVariables::iUnlockedLevels < StaticVariables::iSelectedLevel);
}

void LevelDetailsPanel::SetPlayButtonLocked(bool locked) {
  GameObject* play = obj_PlayBtn.get();
  if (!play) return;
  if (auto* img = play->GetComponent<engine::Image>()) {
    // Our sprites are white and take their hue from the colour, so the tint multiplies the
    // authored colour instead of replacing it.
    if (!playButtonColor_) playButtonColor_ = img->color;
    img->color = *playButtonColor_ * (locked ? glm::vec4(0.5f, 0.5f, 0.5f, 0.5f) : glm::vec4(1.0f));
    img->raycastTarget = !locked;
  }
  if (auto* button = play->GetComponent<engine::Button>()) {
    button->SetEnabled(!locked);
    button->interactable = !locked;
  }
  if (auto* bounce = play->GetComponent<ButtonClickAnimation>()) bounce->SetEnabled(!locked);
  // Its label and icon grey out with it, or a locked level's Play would still read as ready.
  DimGraphicsUnder(play, locked ? glm::vec4(0.5f, 0.5f, 0.5f, 0.5f) : glm::vec4(1.0f));
}

void LevelDetailsPanel::DimGraphicsUnder(GameObject* parent, glm::vec4 tint) {
  for (engine::Transform* child : parent->transform().children()) {
    if (auto* g = child->gameObject()->GetComponent<engine::Graphic>()) g->tint = tint;
    DimGraphicsUnder(child->gameObject(), tint);
  }
}
