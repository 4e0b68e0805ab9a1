#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The five-star rate pop-up: four or five stars lead to the store ("RateButton"), one to three
// to a thank-you without leaving the game ("ThankYouButton"); "LaterButton" shows only when the
// configuration asks for it. Rating or thanking sets the kit record's isRated and saves the
// record at once, so the prompts stay away after a crash too. Stars are the children "0" to "4"
// of "Stars", each with its filled image as first child.
class RatePopUp_Vantrel : public engine::Component, public engine::ButtonClickHandler {
 public:
  static inline engine::Ref<RatePopUp_Vantrel> Instance;
  int selectedStars = 0;
  std::vector<engine::Ref<engine::GameObject>> Stars;
  engine::Ref<engine::GameObject> RateButton;
  engine::Ref<engine::GameObject> ThankYouButton;
  engine::Ref<engine::GameObject> LaterButton;
  static inline const std::string kThanks = "Thank You for Your Feedback";

  void EnableThankYou();
  void EnableRate();
  void RateButtonClicked(engine::GameObject* obj);
  void ThankYouButtonClicked(engine::GameObject* obj);
  void CloseButton(engine::GameObject* obj);
  // A star was tapped: star `index` (0 to 4) and all before it fill.
  void StarTapped(int index);

  void OnButtonClick(const std::string& buttonName) override;
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void FillStars(int count);
  static void SetRated();
};
