#include "game/GameKitLink.h"

#include "engine/core/GameObject.h"
#include "game/bridge/MyAdsManager.h"
#include "game/level/InGameUIHandler.h"
#include "game/level/LevelClear.h"
#include "game/level/TruckController.h"
#include "game/menu/LanguageHandler.h"
#include "game/menu/MenuPageHandler.h"
#include "game/state/StaticVariables.h"

bool GameKitLink::IsPausePanelActive() {
  InGameUIHandler* ui = InGameUIHandler::Instance.get();
  engine::GameObject* pause = ui ? ui->obj_Pause.get() : nullptr;
  return pause && pause->activeSelf();
}

void GameKitLink::PauseTruck() {
  if (TruckController* t = TruckController::Instance.get()) t->CallForPause();
}

// A fail or completion under way keeps its truck stopped.
void GameKitLink::ResumeTruck() {
  InGameUIHandler* ui = InGameUIHandler::Instance.get();
  if (ui && ui->LevelEnding()) return;
  if (TruckController* t = TruckController::Instance.get()) t->CallForResume();
}

void GameKitLink::SetGameState(int state) { StaticVariables::mGameState = static_cast<eGAMESTATE>(state); }

int GameKitLink::GameState() { return static_cast<int>(StaticVariables::mGameState.get()); }

// The back key goes to whichever scene controller is up: the level's screens or the menu's pages.
bool GameKitLink::BackKey() {
  if (InGameUIHandler* level = InGameUIHandler::Instance.get()) return level->OnBackKey();
  if (MenuPageHandler* menu = MenuPageHandler::Instance.get()) return menu->OnBackKey();
  return false;
}

// The kit's toasts and prompts read their texts from the language table.
std::string GameKitLink::Translate(const std::string& phrase) { return LanguageHandler::GetCurrentLanguageText(phrase); }

int GameKitLink::LanguageIndex() { return LanguageHandler::currentLanguageIndex(); }

void GameKitLink::VideoSuccessDoubleReward() {
  if (MyAdsManager* f = MyAdsManager::myScript.get()) f->VideoSucces_DoubleReward();
}

void GameKitLink::VideoSuccessWatchAndEarn() {
  if (MyAdsManager* f = MyAdsManager::myScript.get()) f->VideoSucces_WatchandEarn();
}

void GameKitLink::VideoSuccessUpgradeUnlock() {
  if (MyAdsManager* f = MyAdsManager::myScript.get()) f->VideoSucces_UpgradeUnlock();
}

void GameKitLink::ResumeVideoSuccess() {
  if (InGameUIHandler* ui = InGameUIHandler::Instance.get()) ui->OnWatchVideoSuccess();
}

void GameKitLink::LevelClearVideoSuccess() {
  if (LevelClear* popup = LevelClear::Instance.get()) popup->PlayVideoSuccess();
  if (InGameUIHandler* ui = InGameUIHandler::Instance.get())
    if (engine::GameObject* offer = ui->obj_Resume.get()) offer->SetActive(false);
}

void GameKitLink::AddCoins(int coins, bool toast) {
  if (MyAdsManager* f = MyAdsManager::myScript.get()) {
    f->Add_Coins(coins, toast);
    return;
  }
  // Without the facade (a run started past the first scene) the balance still gets its coins.
  StaticVariables::iTotalCoins += coins;
}

int GameKitLink::Profile() {
  MyAdsManager* f = MyAdsManager::myScript.get();
  return f ? static_cast<int>(f->Profile) : 0;
}
