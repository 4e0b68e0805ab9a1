/*
 * Connects the kit to the engine's registries: component types by name, probes that report live
 * state as text, and the scenario commands. Registration only stores functions; the probes look up
 * their component when they are read, so they can be registered before any component exists.
 * RegisterKitComponents is the single entry point and also calls the registration functions of the
 * ads, analytics, social, login, page and house-ad parts.
 */
#include "kit/core/KitComponents.h"

#include "engine/automation/Probes.h"
#include "engine/automation/RecordProbes.h"
#include "engine/automation/ScenarioRunner.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "kit/ads/AdsComponents.h"
#include "kit/analytics/AnalyticsComponents.h"
#include "kit/core/KitPages.h"
#include "kit/houseads/HouseAdsComponents.h"
#include "kit/core/BridgeManager_Vantrel.h"
#include "kit/core/InternetHandler.h"
#include "kit/core/MainThread.h"
#include "kit/core/PluginManager.h"
#include "kit/core/ServerDataHandler.h"
#include "kit/core/StackManager.h"
#include "kit/core/ToastPopupScript.h"
#include "kit/core/TrackInstallsHandler.h"
#include "kit/core/VantrelLibHandler_Vantrel.h"
#include "kit/social/GameDataHandler.h"
#include "kit/social/LoginComponents.h"
#include "kit/social/PlayGamesHandler_Vantrel.h"
#include "kit/social/SocialComponents.h"
#include "engine/ui/Button.h"
#include "sdk/native/NativeScreen.h"
#include "sdk/native/UiNativeScreen.h"

using engine::ProbeText;
using engine::Probes;

namespace {

// The registered name is a plain string beside the type, so renaming a class does not change it
// and a misspelled one still compiles.
void RegisterTypes() {
  engine::ComponentRegistry::Register<PluginManager>("PluginManager");
  engine::ComponentRegistry::Register<InternetHandler>("InternetHandler");
  engine::ComponentRegistry::Register<MainThread>("MainThread");
  engine::ComponentRegistry::Register<ToastPopupScript>("ToastPopupScript");
  engine::ComponentRegistry::Register<ServerDataHandler>("ServerDataHandler");
  engine::ComponentRegistry::Register<TrackInstallsHandler>("TrackInstallsHandler");
  engine::ComponentRegistry::Register<VantrelLibHandler_Vantrel>("VantrelLibHandler_Vantrel");
  engine::ComponentRegistry::Register<StackManager>("StackManager");
  engine::ComponentRegistry::Register<BridgeManager_Vantrel>("BridgeManager_Vantrel");
  engine::ComponentRegistry::Register<GameDataHandler>("GameDataHandler");
  engine::ComponentRegistry::Register<PlayGamesHandler_Vantrel>("PlayGamesHandler_Vantrel");
}

// Probe readers answer "" when the component does not exist (yet, or any more).
template <class T, class Fn>
void Field(const std::string& name, Fn fn) {
  // Instance is tested on each read rather than captured here, so the probe follows a component
  // that is destroyed and created again. T must therefore have a static Instance that can be
  // tested and dereferenced.
  Probes::RegisterField(name, [fn]() -> std::string { return T::Instance ? fn(*T::Instance) : std::string(); });
}

void RegisterProbes() {
  Field<PluginManager>("PluginManager.isInternetAvailable", [](PluginManager& p) { return ProbeText(p.isInternetAvailable); });
  Field<PluginManager>("PluginManager.currentDateTime", [](PluginManager& p) { return p.currentDateTime.ToIso(); });
  // Differs from the probe above only in the capital C: this one calls the method, the other reads
  // the stored field. Probe names are case-sensitive strings, so both must stay distinct.
  Field<PluginManager>("PluginManager.CurrentDateTime", [](PluginManager& p) { return p.CurrentDateTime().ToIso(); });
  Field<PluginManager>("PluginManager.lastShown", [](PluginManager& p) { return ProbeText(p.lastShown); });
  Field<PluginManager>("PluginManager.NextScene", [](PluginManager& p) { return p.NextScene; });
  Field<PluginManager>("PluginManager.nextSceneLoads", [](PluginManager& p) { return ProbeText(p.nextSceneLoads()); });
  Field<InternetHandler>("InternetHandler.timer", [](InternetHandler& h) { return ProbeText(h.timer); });
  Field<InternetHandler>("InternetHandler.failed", [](InternetHandler& h) { return ProbeText(h.failed); });
  Field<ServerDataHandler>("ServerDataHandler.isInitilized", [](ServerDataHandler& s) { return ProbeText(s.isInitilized); });
  Field<ServerDataHandler>("ServerDataHandler.BaseData", [](ServerDataHandler& s) { return engine::ToJson(s.BaseData).dump(); });
  Field<VantrelLibHandler_Vantrel>("VantrelLibHandler_Vantrel.nativeDialogType",
                                   [](VantrelLibHandler_Vantrel& v) { return ToString(v.nativeDialogType); });
  Field<VantrelLibHandler_Vantrel>("VantrelLibHandler_Vantrel.isWebViewShown",
                                   [](VantrelLibHandler_Vantrel& v) { return ProbeText(v.isWebViewShown); });
  // Reached through the library handler despite the probe's name. Without a handler the answer is
  // empty; with a handler but no stack it is 0, the same as for an empty stack.
  Field<VantrelLibHandler_Vantrel>("StackManager.pages", [](VantrelLibHandler_Vantrel& v) {
    return ProbeText(v.StackManager ? static_cast<int>(v.StackManager->pages.size()) : 0);
  });
  // Two kinds of absence stay apart here: an empty answer means there is no handler, while the
  // text null means the handler exists but holds no game data.
  Field<GameDataHandler>("GameDataHandler.GameData", [](GameDataHandler& g) {
    return g.GameData ? engine::ToJson(*g.GameData).dump() : std::string("null");
  });
  using Games = PlayGamesHandler_Vantrel;
  Field<Games>("PlayGamesHandler_Vantrel.isSignIn", [](Games& g) { return ProbeText(g.isSignIn); });
  Field<Games>("PlayGamesHandler_Vantrel.isInitialized", [](Games& g) { return ProbeText(g.isInitialized); });
  Field<Games>("PlayGamesHandler_Vantrel.signInType", [](Games& g) { return std::string(ToString(g.signInType)); });
  Field<Games>("PlayGames.onScreen", [](Games& g) { return g.onScreen(); });
  Field<Games>("PlayGames.unlocked", [](Games& g) { return ProbeText(g.unlockedCount()); });
  Field<Games>("CloudSave.state", [](Games& g) { return g.cloudState(); });
  Field<Games>("CloudSave.progressState", [](Games& g) { return g.progressState(); });
  Field<BridgeManager_Vantrel>("BridgeManager_Vantrel.toastText", [](BridgeManager_Vantrel& b) { return b.lastToastText(); });
  Field<BridgeManager_Vantrel>("BridgeManager_Vantrel.toastCount",
                               [](BridgeManager_Vantrel& b) { return ProbeText(b.toastCount()); });
  // Record probes take a function that returns the record's address, or null while its handler is
  // absent. The address points into the live component, so it must not be kept beyond that
  // component's life.
  engine::RegisterRecordProbes<::BaseData>("ServerDataHandler.BaseData", []() -> const ::BaseData* {
    return ServerDataHandler::Instance ? &ServerDataHandler::Instance->BaseData : nullptr;
  });
  engine::RegisterRecordProbes<::CommonData>("ServerDataHandler.CommonData", []() -> const ::CommonData* {
    return ServerDataHandler::Instance ? &ServerDataHandler::Instance->CommonData : nullptr;
  });
  engine::RegisterRecordProbes<::GameData>("GameDataHandler.GameData", []() -> const ::GameData* {
    // Both the handler and its data are tested before the dereference; the data can be missing
    // while the handler exists.
    return GameDataHandler::Instance && GameDataHandler::Instance->GameData ? &*GameDataHandler::Instance->GameData : nullptr;
  });
  // These last three read static functions instead of a component's Instance, so they bypass Field
  // and have no empty answer for a missing component.
  Probes::RegisterField("MainThread.pending", [] { return ProbeText(static_cast<int>(MainThread::PendingCount())); });
  Probes::RegisterField("NativeScreen.alertShown", [] { return ProbeText(sdk::NativeScreen::Current().alertShown()); });
  Probes::RegisterField("NativeScreen.lastToast", [] { return sdk::NativeScreen::Current().lastToast(); });
}

// `click NAME` for builds whose UI does not provide the command: presses the active,
// interactable button of that name (native alerts name their buttons by label).
bool ClickButton(const std::vector<std::string>& args, std::string& error) {
  // The argument count is checked before args[0] is touched; with none or several the lookup is
  // skipped and the function ends in the error below.
  engine::GameObject* o = args.size() == 1 ? engine::Engine::Get().Find(args[0]) : nullptr;
  engine::Button* b = o ? o->GetComponent<engine::Button>() : nullptr;
  if (b && b->interactable && b->isActiveAndEnabled()) {
    b->Click();
    return true;
  }
  // Reached also when a scene object of that name exists but cannot be pressed, so a native
  // alert's button with the same label still gets its turn. The cast gives null when the current
  // screen is of another kind, and then only scene buttons count.
  auto* kept = dynamic_cast<sdk::KeptNativeScreen*>(&sdk::NativeScreen::Current());
  if (args.size() == 1 && kept && kept->Press(args[0])) return true;
  error = "no active button '" + (args.empty() ? std::string() : args[0]) + "'";
  return false;
}

void RegisterCommands() {
  // Keeps a click command that is already there. The check sees only commands registered so far,
  // so a UI that brings its own must register it before this runs.
  if (!engine::ScenarioRunner::HasCommand("click")) engine::ScenarioRunner::RegisterCommand("click", ClickButton);
  engine::ScenarioRunner::RegisterCommand("app", [](const std::vector<std::string>& args, std::string& error) {
    // The size test comes first, so args[0] is read only when it exists. Other words, or extra
    // arguments, set the error and send nothing to the engine.
    if (args.size() != 1 || (args[0] != "pause" && args[0] != "resume")) {
      error = "app: expected pause or resume";
      return false;
    }
    // One call serves both words: pause sends true, resume sends false.
    engine::Engine::Get().SendApplicationPause(args[0] == "pause");
    return true;
  });
}

}  // namespace

void RegisterKitComponents() {
  // Installed before the registrations, with ownership handed over. The NativeScreen probes and
  // the click command ask for the current screen at each use, so they hold no pointer to this one.
  sdk::NativeScreen::Install(std::make_unique<sdk::UiNativeScreen>());
  RegisterTypes();
  RegisterProbes();
  RegisterCommands();
  RegisterAdsComponents();
  RegisterAnalyticsComponents();
  RegisterSocialComponents();
  RegisterLoginComponents();
  RegisterKitPages();
  RegisterHouseAdsComponents();
}
