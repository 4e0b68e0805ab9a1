#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Image;
class Text;
}

// The daily bonus popup: highlights the streak day's tile, counts down to the next local
// midnight while the bonus waits, and pays it. Takes its "Claim" and "Close" buttons.
class DailyBonusUIHandler : public engine::Component, public engine::ButtonClickHandler {
 public:
  // One tile per streak day 1 to 6 (the sixth also stands for later days); each tile's first
  // child is its highlight.
  std::vector<engine::Ref<engine::Image>> _TodayButton;
  // The countdown text (optional).
  engine::Ref<engine::Text> _ClaimBonusTimer;
  // Local date when the popup first opened, and the midnight that ends it.
  engine::DateTime _today;
  engine::DateTime _NextClaimDay;

  static inline const std::string kClaimButton = "Claim";
  static inline const std::string kCloseButton = "Close";

  void OnClaimClick() { CheckDailyBonus(); }
  // Closes the popup through the menu ("DailyBonusClose").
  void OnCloseClick();
  // Pays the streak day's amount once per day, marks it claimed and closes the popup.
  void CheckDailyBonus();
  // Shows only the streak day's tile and highlight.
  void setDataBasedOnSelected();
  // The countdown text for `now`: "Bonus Ends in\n" and hh:mm:ss to midnight while the bonus
  // waits, else empty.
  std::string CountdownText(const engine::DateTime& now) const;

  void OnButtonClick(const std::string& buttonName) override;
  void Load(engine::FieldReader& r) override;
  void Start() override;
  void Update() override;
};
