#include "game/GameComponents.h"

#include "engine/audio/AudioSystem.h"
#include "engine/automation/Probes.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "game/GameIcons.h"
#include "game/GameKitLink.h"
#include "game/GameTextures.h"
#include "game/bridge/ExternalInterfaceHandler.h"
#include "game/bridge/MyAdsManager.h"
#include "game/menu/BackButtonScript.h"
#include "game/menu/ButtonClickAnimation.h"
#include "game/menu/ButtonHighLightScript.h"
#include "game/menu/LevelSelectionAnimationHandler.h"
#include "game/menu/MenuAnimationHandler.h"
#include "game/menu/SoundsHandler.h"
#include "game/menu/UpdateCoinCount.h"
#include "game/menu/MenuComponents.h"
#include "kit/core/KitGame.h"
#include "kit/core/SocialButtonEvents.h"
#include "kit/houseads/SliderMenuAdHandler.h"
#include "kit/houseads/SliderView_Vantrel.h"
#include "kit/social/LoginComponents.h"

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
  // The kit's follow rewards sit in the menu scene, so whoever loads the menu knows them.
  ComponentRegistry::Register<SocialButtonEvents>("SocialButtonEvents");
  // So does the more-games promotion (the icon and the carousel it opens).
  ComponentRegistry::Register<SliderMenuAdHandler>("SliderMenuAdHandler");
  ComponentRegistry::Register<SliderView_Vantrel>("SliderView_Vantrel");
  // So does the kit's friends screen, with the login hub it works through.
  RegisterLoginComponents();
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
  engine::Engine::Get().scenes().sceneLoaded.Subscribe([](engine::Scene&) {
    MyAdsManager::EnsureExists();
    SoundsHandler::EnsureExists();
  });
}

}  // namespace

void RegisterGameComponents() {
  // The kit reaches the game through one registered object that the engine owns.
  KitGame::Register(&engine::Engine::Get().State<GameKitLink>());
  RegisterBridge();
  RegisterMenu();
  RegisterMenuPages();
  KeepPersistentServices();
  // Whatever registers the game's components draws its pictures too; the program has already
  // registered the icons before its window opened (a second registration changes nothing).
  GameIcons::Register();
  GameTextures::Register();
}
