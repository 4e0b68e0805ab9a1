#include "game/GameComponents.h"

#include "engine/audio/AudioSystem.h"
#include "engine/automation/Probes.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "game/bridge/ExternalInterfaceHandler.h"
#include "game/bridge/MyAdsManager.h"
#include "game/level/InGameUIHandler.h"
#include "game/level/LevelClear.h"
#include "game/menu/BackButtonScript.h"
#include "game/menu/ButtonClickAnimation.h"
#include "game/menu/ButtonHighLightScript.h"
#include "game/menu/LevelSelectionAnimationHandler.h"
#include "game/menu/MenuAnimationHandler.h"
#include "game/menu/SoundsHandler.h"
#include "game/menu/UpdateCoinCount.h"
#include "game/menu/MenuComponents.h"
#include "game/menu/MenuPageHandler.h"
#include "kit/core/KitGameHooks.h"

using engine::ComponentRegistry;
using engine::ProbeText;
using engine::Probes;

namespace {

void RegisterBridge() {
  ComponentRegistry::Register<MyAdsManager>("MyAdsManager");
  // Reading the probe must not make the interface, so it answers false until something used it.
  Probes::RegisterField("ExternalInterfaceHandler.hasCallback", [] {
    ExternalInterfaceHandler* ui = ExternalInterfaceHandler::Existing();
    return ProbeText(ui && ui->hasCallback());
  });
}

void RegisterMenu() {
  ComponentRegistry::Register<SoundsHandler>("SoundsHandler");
  ComponentRegistry::Register<MenuAnimationHandler>("MenuAnimationHandler");
  ComponentRegistry::Register<LevelSelectionAnimationHandler>("LevelSelectionAnimationHandler");
  ComponentRegistry::Register<ButtonClickAnimation>("ButtonClickAnimation");
  ComponentRegistry::Register<ButtonHighLightScript>("ButtonHighLightScript");
  ComponentRegistry::Register<BackButtonScript>("BackButtonScript");
  ComponentRegistry::Register<UpdateCoinCount>("UpdateCoinCount");
  Probes::RegisterField("SoundsHandler.mState", [] {
    return SoundsHandler::Instance ? ToString(SoundsHandler::Instance->mState) : std::string();
  });
  Probes::RegisterField("Audio.listenerVolume", [] { return ProbeText(engine::AudioListener::volume()); });
}

// The facade and the sound handler live on the first scene's objects; a run started in a later
// scene (--scene) never loads it, so after every load whichever is missing is made.
void KeepPersistentServices() {
  if (!engine::Engine::Exists()) return;
  engine::Engine::Get().scenes().sceneLoaded.push_back([](engine::Scene&) {
    MyAdsManager::EnsureExists();
    SoundsHandler::EnsureExists();
  });
}

// The back key goes to whichever scene controller is up: the level's screens or the menu's pages.
void TakeTheBackKey() {
  KitGameHooks::backKey = [] {
    if (InGameUIHandler* level = InGameUIHandler::Instance()) return level->OnBackKey();
    if (MenuPageHandler* menu = MenuPageHandler::Instance) return menu->OnBackKey();
    return false;
  };
}

// The kit's reward branch reaches the game through these; each target may be missing (a resume
// video finished in the menu, a run without the facade) and is then skipped.
void FillRewardHooks() {
  KitGameHooks::videoSuccessDoubleReward = [] {
    if (MyAdsManager* f = MyAdsManager::myScript.get()) f->VideoSucces_DoubleReward();
  };
  KitGameHooks::videoSuccessWatchAndEarn = [] {
    if (MyAdsManager* f = MyAdsManager::myScript.get()) f->VideoSucces_WatchandEarn();
  };
  KitGameHooks::videoSuccessUpgradeUnlock = [] {
    if (MyAdsManager* f = MyAdsManager::myScript.get()) f->VideoSucces_UpgradeUnlock();
  };
  KitGameHooks::resumeVideoSuccess = [] {
    if (InGameUIHandler* ui = InGameUIHandler::Instance()) ui->OnWatchVideoSuccess();
  };
  KitGameHooks::levelClearVideoSuccess = [] {
    if (LevelClear* popup = LevelClear::Instance()) popup->PlayVideoSuccess();
    if (InGameUIHandler* ui = InGameUIHandler::Instance())
      if (engine::GameObject* offer = ui->obj_Resume.get()) offer->SetActive(false);
  };
}

}  // namespace

void RegisterGameComponents() {
  FillRewardHooks();
  RegisterBridge();
  RegisterMenu();
  RegisterMenuPages();
  KeepPersistentServices();
  TakeTheBackKey();
}
