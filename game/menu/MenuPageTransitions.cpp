/*
 * Runs each page move as a coroutine that waits its delay and then acts; a move once started is
 * not cancelled, so overlapping ones finish in the order of their delays. Showing sets the shared
 * game state to None, and the page's entry gives it back. The remaining fields record what is on
 * screen, for the button filter and the daily bonus check. SetPages must come first, because
 * looking up a page without a row throws.
 */
#include "game/menu/MenuPageTransitions.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/menu/DailyBonusScript.h"
#include "game/menu/LevelSelectionAnimationHandler.h"
#include "game/menu/MenuAnimationHandler.h"
#include "game/menu/TruckSelectionHandler.h"
#include "game/state/StaticVariables.h"

using engine::GameObject;

void MenuPageTransitions::Show(PageId id, float delay) {
  // Counted at the call, not after the delay, so buttons are already blocked while the popup waits
  // to appear.
  if (IsPopup(id)) ++pendingPopups_;
  StartCoroutine(ShowSequence(id, delay));
}

bool MenuPageTransitions::IsPopup(PageId id) {
  return id == PageId::DailyBonus || id == PageId::Rate1 || id == PageId::Rate2;
}

void MenuPageTransitions::Close(PageId id, float delay) {
  // Set before the delay runs, so a daily bonus check in that window already sees the menu as
  // going. The next full page shown clears it.
  if (id == PageId::Menu && current_ == PageId::Menu) leaving_ = true;
  StartCoroutine(CloseSequence(id, delay));
}

void MenuPageTransitions::Leave(PageId id, float delay) {
  StaticVariables::mGameState = eGAMESTATE::None;
  Close(id, delay);
}

bool MenuPageTransitions::MenuIsCurrentPage() const {
  GameObject* menu = pages_.at(PageId::Menu).object.get();
  GameObject* popup = pages_.at(PageId::DailyBonus).object.get();
  return current_ == PageId::Menu && !leaving_ && menu && menu->activeSelf() && !(popup && popup->activeSelf());
}

engine::Co MenuPageTransitions::ShowSequence(PageId id, float delay) {
  co_await engine::WaitForSeconds(delay);
  bool popup = IsPopup(id);
  // Nothing waits between here and SetActive, so OverlayUp has no gap between scheduled and
  // visible.
  if (popup) --pendingPopups_;
  // Needed besides Leave, because popups and the first page are shown without leaving another.
  StaticVariables::mGameState = eGAMESTATE::None;
  Page& page = PageOf(id);
  if (page.plus != Plus::Keep && onPlusButton) onPlusButton(page.plus == Plus::Show);
  if (!popup) {
    current_ = id;
    leaving_ = false;
  }
  GameObject* o = page.object.get();
  if (!o) {
    engine::Log::Error("MenuPageHandler: page object missing; the state stays None");
    co_return;
  }
  o->SetActive(true);
  StartEntry(id);
  if (onShown) onShown(id);
  // Each show of the menu takes a new number. After two quick shows, check 1 wakes to find the
  // number at 2 and stops, so only check 2 can open the popup.
  if (id == PageId::Menu) co_await DailyBonusCheck(++bonusCheck_);
}

engine::Co MenuPageTransitions::DailyBonusCheck(int check) {
  co_await engine::WaitForSeconds(kDailyBonusDelay);
  // One overlay at a time: one the player opened comes first, and the bonus follows it.
  auto clear = engine::WaitUntil([this] { return !OverlayUp(); });
  co_await clear;
  // A later show of the main menu runs its own check.
  if (check != bonusCheck_) co_return;
  if (!DailyBonusScript::isDailyBonusAvaliable || DailyBonusScript::i_DailyBonusClaimedState() != 0) co_return;
  // The popup belongs over the main menu: if the player has moved on meanwhile it waits for the
  // next time the main menu is shown.
  if (!MenuIsCurrentPage()) co_return;
  Show(PageId::DailyBonus, 0.0f);
}

bool MenuPageTransitions::OverlayUp() const {
  if (pendingPopups_ > 0) return true;
  return std::any_of(overlays_.begin(), overlays_.end(), [](const Overlay& o) { return o.object && o.object->activeInHierarchy(); });
}

bool MenuPageTransitions::BlockedByOverlay(const std::string& btnName) const {
  if (!OverlayUp()) return false;
  // If a popup is only scheduled, no listed button matches and everything is blocked. With two
  // overlays up, the buttons of either act.
  for (const Overlay& o : overlays_)
    if (o.object && o.object->activeInHierarchy() && std::find(o.buttons.begin(), o.buttons.end(), btnName) != o.buttons.end())
      return false;
  return true;
}

engine::Co MenuPageTransitions::CloseSequence(PageId id, float delay) {
  co_await engine::WaitForSeconds(delay);
  // The level page is switched off at once, with no exit animation and no onClosed call.
  if (id == PageId::LevelSelection) {
    if (GameObject* o = PageOf(id).object.get()) o->SetActive(false);
    co_return;
  }
  StartExit(id);
  if (onClosed) onClosed(id);
}

// The first animation component found takes the entry; without one the end state is set at once.
// The object is not tested here because ShowSequence has done so.
void MenuPageTransitions::StartEntry(PageId id) {
  Page& page = PageOf(id);
  GameObject* o = page.object.get();
  if (auto* a = o->GetComponent<MenuAnimationHandler>()) a->EntryAnimation(0.0f);
  else if (auto* t = o->GetComponent<TruckSelectionHandler>()) t->EntryAnimation(page.endState, 0.0f);
  else if (auto* l = o->GetComponent<LevelSelectionAnimationHandler>()) l->EntryAnimation(page.endState, 0.0f);
  else StaticVariables::mGameState = page.endState;
}

void MenuPageTransitions::StartExit(PageId id) {
  GameObject* o = PageOf(id).object.get();
  if (!o) return;
  if (auto* a = o->GetComponent<MenuAnimationHandler>()) a->ExitAnimation();
  else if (auto* t = o->GetComponent<TruckSelectionHandler>()) t->ExitAnimation();
  else if (auto* l = o->GetComponent<LevelSelectionAnimationHandler>()) l->ExitAnimation();
  else o->SetActive(false);
}
