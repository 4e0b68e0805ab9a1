#include "game/level/InGameScreenTransitions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/bridge/ExternalInterfaceHandler.h"
#include "game/bridge/MyAdsManager.h"
#include "game/bridge/ServiceKit.h"
#include "game/level/LevelBuilder.h"
#include "game/level/LevelCompleteAnimationHandler.h"
#include "game/level/LevelFailAnimationHandler.h"
#include "game/level/LevelManager.h"
#include "game/level/TruckController.h"
#include "game/menu/LevelSelectionAnimationHandler.h"
#include "game/state/StaticVariables.h"

using S = eGAMESTATE;
using B = eBUTTON_CALL_STATE;

void InGameScreenTransitions::EnterPage(engine::GameObject* page, eGAMESTATE state) {
  if (!page) {
    engine::Log::Error("in-game screens: no page for " + ToString(state) + "; the state is set at once");
    StaticVariables::mGameState = state;
    return;
  }
  page->SetActive(true);
  if (auto* anim = page->GetComponent<LevelSelectionAnimationHandler>()) anim->EntryAnimation(state, 0.0f);
  else StaticVariables::mGameState = state;
}

void InGameScreenTransitions::ShowResumePoint(float d) {
  ++resumeOffer_;
  StartCoroutine(ShowResumePointSequence(d));
}
void InGameScreenTransitions::CloseResumePoint(float d) { StartCoroutine(CloseResumePointSequence(d, resumeOffer_)); }
void InGameScreenTransitions::ShowLevelFail(float d) { StartCoroutine(ShowLevelFailSequence(d)); }
void InGameScreenTransitions::ShowLevelComplete(float d) { StartCoroutine(ShowLevelCompleteSequence(d)); }
void InGameScreenTransitions::ClosePausePage() { StartCoroutine(ClosePauseSequence()); }

void InGameScreenTransitions::ShowPause(float d) {
  if (TruckController* truck = TruckController::Instance.get()) truck->CallForPause();
  StartCoroutine(ShowPauseSequence(d));
}

engine::Co InGameScreenTransitions::ShowResumePointSequence(float delay) {
  co_await engine::WaitForSeconds(delay);
  EnterPage(resume.get(), S::RetriveLevel);
}

// A fail during the delay opens a new offer on the same page; closing it mid-entry would strand
// the level (no screen, no state), so only the offer this close was meant for is closed.
engine::Co InGameScreenTransitions::CloseResumePointSequence(float delay, int offer) {
  co_await engine::WaitForSeconds(delay);
  if (offer != resumeOffer_) co_return;
  if (engine::GameObject* page = resume.get()) page->SetActive(false);
}

engine::Co InGameScreenTransitions::ShowPauseSequence(float delay) {
  co_await engine::WaitForSeconds(delay);
  EnterPage(pause.get(), S::Pause);
}

engine::Co InGameScreenTransitions::ClosePauseSequence() {
  if (engine::GameObject* page = pause.get()) page->SetActive(false);
  co_await engine::WaitForSeconds(kResumeAfterPause);
  if (TruckController* truck = TruckController::Instance.get()) truck->CallForResume();
  StaticVariables::mGameState = S::GamePlay;
}

// A screen without its result handler (a test scene) takes its state at once.
engine::Co InGameScreenTransitions::ShowLevelFailSequence(float delay) {
  co_await engine::WaitForSeconds(delay);
  if (engine::GameObject* offer = resume.get()) offer->SetActive(false);
  engine::GameObject* screen = levelFail.get();
  if (screen) screen->SetActive(true);
  if (auto* anim = screen ? screen->GetComponent<LevelFailAnimationHandler>() : nullptr) anim->EntryAnimation(S::LevelFail, 0.0f);
  else StaticVariables::mGameState = S::LevelFail;
}

engine::Co InGameScreenTransitions::ShowLevelCompleteSequence(float delay) {
  co_await engine::WaitForSeconds(delay);
  StaticVariables::UnlockNextLevel(StaticVariables::iSelectedLevel);
  engine::GameObject* screen = levelComplete.get();
  if (screen) screen->SetActive(true);
  if (auto* anim = screen ? screen->GetComponent<LevelCompleteAnimationHandler>() : nullptr)
    anim->EntryAnimation(S::LevelComplete, 0.0f);
  else StaticVariables::mGameState = S::LevelComplete;
}

// "Next" opens at most one popup on its way to the level page, in this order: the second truck's
// claim after the level that earns it, the rate popup after the levels the configuration lists
// (switch on, not yet rated, and the kit's designed pop-up not in use, since that one has already
// asked on this screen), the share popup after the levels it lists. Each popup's buttons go on
// to the level page.
bool InGameScreenTransitions::ShowNextPopup() {
  int level = StaticVariables::iSelectedLevel;
  ExternalInterfaceHandler& ui = *ExternalInterfaceHandler::Instance;
  ServiceKit& kit = ServiceKit::Current();
  MyAdsManager* facade = MyAdsManager::myScript.get();
  bool designedRate = facade && facade->PopUpType == MyAdsManager::PopUpTypes::Design;
  if (EarnsSecondTruck() && secondTruckPopup.get()) {
    EnterPage(secondTruckPopup.get(), S::LevelComplete);
  } else if (!designedRate && kit.RatePopUpEnabled() && !kit.IsRated() && ui.getRateShareStatus(B::Rate, level) && ratePopup.get()) {
    ShowPopUp(ratePopup.get(), rateText.get(), B::Rate);
  } else if (ui.getRateShareStatus(B::FBShare, level) && sharePopup.get()) {
    ShowPopUp(sharePopup.get(), shareText.get(), B::FBShare);
  } else {
    return false;
  }
  return true;
}

// Without a configuration the interface has no text, and the popup keeps its own.
void InGameScreenTransitions::ShowPopUp(engine::GameObject* popup, engine::Text* description, eBUTTON_CALL_STATE kind) {
  std::string text = ExternalInterfaceHandler::Instance->getStringForPopUps(kind);
  if (description && !text.empty()) description->text = text;
  EnterPage(popup, S::LevelComplete);
}

// Truck 2 is earned by the level before the first one that needs it, and offered while locked.
bool InGameScreenTransitions::EarnsSecondTruck() {
  LevelManager* manager = LevelManager::Instance.get();
  if (!manager || StaticVariables::IsVehicleUnlocked(2)) return false;
  auto truckReq = [manager](int level) {
    size_t at = static_cast<size_t>(level - 1);
    engine::GameObject* root = level >= 1 && at < manager->obj_Levels.size() ? manager->obj_Levels[at].get() : nullptr;
    auto* builder = root ? root->GetComponent<LevelBuilder>() : nullptr;
    return builder ? builder->spec().truckReq : 0;
  };
  return truckReq(manager->levelNo) < 2 && truckReq(manager->levelNo + 1) == 2;
}
