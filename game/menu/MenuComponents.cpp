/*
 * Makes the menu's components known to the engine by name and exposes some of their live values as
 * text probes. RegisterMenuPages is the single entry point: it registers the types, then the
 * probes, then the language scene hooks if an engine exists. The probes capture nothing and look
 * up their object on each read, so they can be registered before any page exists and keep working
 * when pages come and go.
 */
#include "game/menu/MenuComponents.h"

#include "engine/automation/Probes.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/menu/DailyBonusScript.h"
#include "game/menu/DailyBonusUIHandler.h"
#include "game/menu/Example3DObjectCharacter.h"
#include "game/menu/ImageObserver.h"
#include "game/menu/LanguageHandler.h"
#include "game/menu/LanguageSelection.h"
#include "game/menu/OptionsPage.h"
#include "game/menu/LevelDetails.h"
#include "game/menu/LevelDetailsPanel.h"
#include "game/menu/LoadingPage.h"
#include "game/menu/MenuPageHandler.h"
#include "game/menu/SelectLanguageHandler.h"
#include "game/menu/SoundToggle.h"
#include "game/menu/SpriteeObserver.h"
#include "game/menu/SwipeControl.h"
#include "game/menu/TextObserver.h"
#include "game/menu/TextReader.h"
#include "game/menu/TruckSelectionHandler.h"
#include "game/menu/UITextObserver.h"
#include "game/menu/UITextObserver3D.h"

using engine::ComponentRegistry;
using engine::ProbeText;
using engine::Probes;

namespace {

// Each string is the key its type is registered under, kept apart from the C++ name, so renaming a
// class leaves the key as it was. A new menu component needs its own line here to be registered.
void RegisterTypes() {
  ComponentRegistry::Register<MenuPageHandler>("MenuPageHandler");
  ComponentRegistry::Register<SoundToggle>("SoundToggle");
  ComponentRegistry::Register<TruckSelectionHandler>("TruckSelectionHandler");
  ComponentRegistry::Register<LevelDetails>("LevelDetails");
  ComponentRegistry::Register<LevelDetailsPanel>("LevelDetailsPanel");
  ComponentRegistry::Register<SwipeControl>("SwipeControl");
  ComponentRegistry::Register<Example3DObjectCharacter>("Example3DObjectCharacter");
  ComponentRegistry::Register<DailyBonusScript>("DailyBonusScript");
  ComponentRegistry::Register<DailyBonusUIHandler>("DailyBonusUIHandler");
  ComponentRegistry::Register<LoadingPage>("LoadingPage");
  // The key leaves out the Localization namespace.
  ComponentRegistry::Register<Localization::TextReader>("TextReader");
  ComponentRegistry::Register<LanguageHandler>("LanguageHandler");
  ComponentRegistry::Register<TextObserver>("TextObserver");
  ComponentRegistry::Register<UITextObserver3D>("UITextObserver3D");
  ComponentRegistry::Register<UITextObserver>("UITextObserver");
  ComponentRegistry::Register<ImageObserver>("ImageObserver");
  ComponentRegistry::Register<SpriteeObserver>("SpriteeObserver");
  ComponentRegistry::Register<LanguageSelection>("LanguageSelection");
  ComponentRegistry::Register<OptionsPage>("OptionsPage");
  ComponentRegistry::Register<SelectLanguageHandler>("SelectLanguageHandler");
}

// Probe names follow the pattern Class.member but are plain strings, so a renamed member does not
// change them. Probes that depend on an object return an empty string when it is missing, which a
// reader can tell apart from a real value such as 0.
void RegisterProbes() {
  Probes::RegisterField("MenuPageHandler.mPrevState", [] {
    // The stored value is cast to eGAMESTATE so that the probe gives the state's name rather than
    // a number.
    return MenuPageHandler::Instance ? ToString(static_cast<eGAMESTATE>(MenuPageHandler::Instance->mPrevState)) : std::string();
  });
  Probes::RegisterField("TruckSelectionHandler.iSelectedTruck", [] {
    return TruckSelectionHandler::Instance ? ProbeText(TruckSelectionHandler::Instance->iSelectedTruck) : std::string();
  });
  Probes::RegisterField("SwipeControl.currentValue", [] {
    return SwipeControl::mee ? ProbeText(SwipeControl::mee->currentValue) : std::string();
  });
  Probes::RegisterField("SwipeControl.smoothValue", [] {
    return SwipeControl::mee ? ProbeText(SwipeControl::mee->smoothValue) : std::string();
  });
  // The two countdowns' texts as shown (empty when their page is not up).
  Probes::RegisterField("TruckSelectionHandler.TimerText", [] {
    TruckSelectionHandler* t = TruckSelectionHandler::Instance.get();
    // Both the handler and its text are checked, since the handler can exist while its text
    // reference is empty.
    return t && t->TimerText ? t->TimerText->text : std::string();
  });
  Probes::RegisterField("DailyBonusUIHandler._ClaimBonusTimer", [] {
    // This page is found by searching the engine's objects, so the engine's existence has to be
    // checked before Get is called.
    auto* ui = engine::Engine::Exists() ? engine::Engine::Get().FindObjectOfType<DailyBonusUIHandler>() : nullptr;
    return ui && ui->_ClaimBonusTimer ? ui->_ClaimBonusTimer->text : std::string();
  });
  // This value and the language index below are static, so they need no object and give a value
  // even with no menu page loaded.
  Probes::RegisterField("DailyBonusScript.isDailyBonusAvaliable", [] { return ProbeText(DailyBonusScript::isDailyBonusAvaliable); });
  Probes::RegisterField("LanguageHandler.currentLanguageIndex", [] { return ProbeText(LanguageHandler::currentLanguageIndex()); });
}

}  // namespace

void RegisterMenuPages() {
  RegisterTypes();
  RegisterProbes();
  // The hooks attach to the engine's scene manager, so without an engine they are skipped while
  // the types and probes are still registered. Call this after the engine is created if language
  // handling must follow scene changes.
  if (engine::Engine::Exists()) LanguageHandler::InstallSceneHooks(engine::Engine::Get().scenes());
}
