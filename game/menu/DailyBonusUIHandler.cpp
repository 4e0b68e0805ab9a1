#include "game/menu/DailyBonusUIHandler.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/DailyBonusScript.h"
#include "game/menu/LanguageHandler.h"
#include "game/menu/MenuPageHandler.h"
#include "game/menu/SoundsHandler.h"
#include "game/state/StaticVariables.h"

void DailyBonusUIHandler::Load(engine::FieldReader& r) {
  for (engine::GameObject* o : r.Objects("_TodayButton")) {
    engine::Image* img = o ? o->GetComponent<engine::Image>() : nullptr;
    if (!img) r.Fail("_TodayButton", "every tile needs an image");
    _TodayButton.emplace_back(img);
  }
  if (r.Has("_ClaimBonusTimer")) _ClaimBonusTimer = r.Get<engine::Text>("_ClaimBonusTimer");
}

void DailyBonusUIHandler::Start() {
  _today = engine::Clock::Now().date();
  _NextClaimDay = _today.AddSeconds(24 * 3600);
  setDataBasedOnSelected();
}

void DailyBonusUIHandler::setDataBasedOnSelected() {
  for (auto& tile : _TodayButton) {
    engine::Image* img = tile.get();
    if (!img) continue;
    img->SetEnabled(false);
    if (img->transform().childCount() > 0) img->transform().GetChild(0)->gameObject()->SetActive(false);
  }
  if (_TodayButton.empty()) return;
  int index = std::clamp(DailyBonusScript::StreakDay() - 1, 0, std::min(5, static_cast<int>(_TodayButton.size()) - 1));
  if (engine::Image* img = _TodayButton[index].get()) {
    img->SetEnabled(true);
    if (img->transform().childCount() > 0) img->transform().GetChild(0)->gameObject()->SetActive(true);
  }
}

std::string DailyBonusUIHandler::CountdownText(const engine::DateTime& now) const {
  if (!DailyBonusScript::isDailyBonusAvaliable || DailyBonusScript::i_DailyBonusClaimedState() != 0) return "";
  // Past midnight (the popup stayed open) the bonus has ended: the count stops at zero.
  int64_t left = std::max<int64_t>(0, _NextClaimDay.seconds() - now.seconds());
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", static_cast<int>(left / 3600 % 24), static_cast<int>(left / 60 % 60),
                static_cast<int>(left % 60));
  return LanguageHandler::GetCurrentLanguageText("Bonus Ends in") + "\n" + buf;
}

void DailyBonusUIHandler::Update() {
  if (engine::Text* t = _ClaimBonusTimer.get()) t->text = CountdownText(engine::Clock::Now());
}

void DailyBonusUIHandler::CheckDailyBonus() {
  // Paying only while today's bonus is unclaimed keeps a second tap, before the popup has
  // closed, from paying the day twice.
  if (DailyBonusScript::i_DailyBonusClaimedState() == 0) {
    int days = DailyBonusScript::StreakDay();
    int coins = DailyBonusScript::BonusAmount(days);
    if (coins > 0) StaticVariables::iTotalCoins += coins;
    DailyBonusScript::SetDailyBonusClaimedState(1);
  }
  OnCloseClick();
}

void DailyBonusUIHandler::OnCloseClick() {
  if (MenuPageHandler* menu = MenuPageHandler::Instance.get()) menu->onButtonClick("DailyBonusClose");
}

void DailyBonusUIHandler::OnButtonClick(const std::string& buttonName) {
  // Both end in the menu's button entry, which plays the click. Like every menu button, Claim
  // acts only once the popup has arrived (its state is Menu), the same state in which the
  // menu takes the close that follows: a bonus is never paid by a popup that cannot close.
  if (buttonName == kClaimButton) {
    if (StaticVariables::mGameState == eGAMESTATE::Menu) OnClaimClick();
    else if (SoundsHandler::Instance) SoundsHandler::Instance->PlayButtonSound();
  } else if (buttonName == kCloseButton) {
    OnCloseClick();
  }
}
