/*
 * Turns a star tap into one of two offers, and the button press that follows into a stored answer.
 * OnEnable resets the pop-up at each opening, StarTapped picks the button to show, and
 * OnButtonClick routes presses by name to handlers that first hide the pop-up and then record or
 * report the answer.
 */
#include "kit/core/RatePopUp_Vantrel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "kit/core/KitGame.h"
#include "kit/core/PluginManager.h"
#include "kit/core/ServerDataHandler.h"
#include "kit/social/GameDataHandler.h"

namespace {

// Gives null for a path that does not exist; the null-tolerant SetActive below lets callers pass
// that result on unchecked.
engine::GameObject* Child(engine::GameObject* parent, const char* path) {
  engine::Transform* t = parent->transform().Find(path);
  return t ? t->gameObject() : nullptr;
}

void SetActive(engine::GameObject* o, bool active) {
  if (o) o->SetActive(active);
}

}  // namespace

void RatePopUp_Vantrel::Awake() {
  if (!Instance) Instance = this;
  RateButton = Child(gameObject(), "Box/RateButton");
  ThankYouButton = Child(gameObject(), "Box/ThankYouButton");
  LaterButton = Child(gameObject(), "Box/LaterButton");
  // A missing star is still added, as an empty entry, so that a position in Stars stays equal to
  // the star's number.
  for (const char* name : {"0", "1", "2", "3", "4"}) Stars.emplace_back(Child(gameObject(), (std::string("Box/Stars/") + name).c_str()));
}

void RatePopUp_Vantrel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void RatePopUp_Vantrel::OnEnable() {
  // Read at each opening, not in Awake, so a configuration that arrives later still counts.
  SetActive(LaterButton.get(), ServerDataHandler::Instance && ServerDataHandler::Instance->BaseData.RatePopUp.isNotNowButton);
  FillStars(0);
  selectedStars = 0;
  // Nothing chosen yet: neither the store nor the thank-you is offered.
  SetActive(RateButton.get(), false);
  SetActive(ThankYouButton.get(), false);
}

void RatePopUp_Vantrel::FillStars(int count) {
  for (int i = 0; i < static_cast<int>(Stars.size()); ++i) {
    engine::GameObject* star = Stars[i].get();
    engine::Transform* filled = star && star->transform().childCount() > 0 ? star->transform().GetChild(0) : nullptr;
    // Stars past the count are cleared too, so a lower second choice works: count 3 fills 0 to 2
    // and empties 3 and 4.
    if (filled) filled->gameObject()->SetActive(i < count);
  }
}

void RatePopUp_Vantrel::StarTapped(int index) {
  if (index < 0 || index >= static_cast<int>(Stars.size())) return;
  selectedStars = index + 1;
  // Index 2 means three stars and offers the thank-you; index 3 means four and offers the store.
  if (selectedStars < 4) EnableThankYou();
  else EnableRate();
  FillStars(selectedStars);
}

void RatePopUp_Vantrel::EnableThankYou() {
  SetActive(RateButton.get(), false);
  SetActive(ThankYouButton.get(), true);
}

void RatePopUp_Vantrel::EnableRate() {
  SetActive(ThankYouButton.get(), false);
  SetActive(RateButton.get(), true);
}

// The record may be missing (a run started past the first scene): then there is nothing to set.
void RatePopUp_Vantrel::SetRated() {
  if (!GameDataHandler::Instance || !GameDataHandler::Instance->GameData) {
    engine::Log::Warning("Rate pop-up: no kit record loaded; the answer is not kept");
    return;
  }
  // The flag must be set before the save call, or the saved record would miss it.
  GameDataHandler::Instance->GameData->isRated = true;
  GameDataHandler::Instance->CheckInItSave();
}

void RatePopUp_Vantrel::RateButtonClicked(engine::GameObject* obj) {
  SetActive(obj, false);
  SetRated();
  // The answer is already recorded here; without a plugin manager just the page report and the
  // store visit are skipped.
  if (!PluginManager::Instance) return;
  PluginManager::Instance->SetReachedPage("New_RatePop_Rate_Button_Clicked");
  PluginManager::Instance->RateUS();
}

void RatePopUp_Vantrel::ThankYouButtonClicked(engine::GameObject* obj) {
  SetActive(obj, false);
  SetRated();
  if (!PluginManager::Instance) return;
  PluginManager::Instance->ShowToast(KitGame::Current().Translate(kThanks));
  PluginManager::Instance->SetReachedPage("New_RatePop_Thankyou_Button_Clicked");
}

// Leaves isRated untouched, so the prompt can come back later.
void RatePopUp_Vantrel::CloseButton(engine::GameObject* obj) {
  SetActive(obj, false);
  if (PluginManager::Instance) PluginManager::Instance->SetReachedPage("New_RatePop_later_Button_Clicked");
}

void RatePopUp_Vantrel::OnButtonClick(const std::string& buttonName) {
  // The handlers get the pop-up's own object, not the button, so hiding it closes the whole
  // pop-up. Unknown names do nothing.
  if (buttonName == "RateButton") RateButtonClicked(gameObject());
  else if (buttonName == "ThankYouButton") ThankYouButtonClicked(gameObject());
  else if (buttonName == "LaterButton") CloseButton(gameObject());
}
