#include "kit/core/VantrelLibHandler_Vantrel.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "kit/core/KitGame.h"
#include "kit/core/PluginManager.h"
#include "kit/core/ServerDataHandler.h"
#include "kit/core/StackManager.h"
#include "kit/social/GameDataHandler.h"
#include "sdk/native/MainActivityContract.h"
#include "sdk/native/NativeClasses.h"
#include "sdk/native/NativeMessages.h"
#include "sdk/native/NativeScreen.h"
#include "sdk/native/WebLinks.h"

namespace {
bool Online() { return PluginManager::Instance && PluginManager::Instance->isInternetAvailable; }
// The native side draws what it is given, so the kit's own words go out in the player's language.
std::string Translate(const std::string& phrase) { return KitGame::Current().Translate(phrase); }
}  // namespace

void VantrelLibHandler_Vantrel::Awake() {
  if (!Instance) Instance = this;
}

void VantrelLibHandler_Vantrel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void VantrelLibHandler_Vantrel::Start() {
  nativeFunctionalities = sdk::NativeClasses::New(sdk::MainActivityContract::kClassName);
  Native("Initilize", {kCallbackObject});
}

void VantrelLibHandler_Vantrel::Update() {
  sdk::NativeMessages::DeliverPending();
  if (!engine::Input::backPressed()) return;
  // A two-button alert on screen takes the key itself and closes as "no"; the update dialog is
  // left to OnBackButton, which keeps it.
  if (sdk::NativeScreen::Current().alertShown() && nativeDialogType != NativeDialogType::UPDATEPOPUP)
    sdk::NativeScreen::Current().CancelAlert();
  else OnBackButton();
}

void VantrelLibHandler_Vantrel::Native(const std::string& method, sdk::NativeArgs args) {
  if (nativeFunctionalities) nativeFunctionalities->Call(method, args);
}

bool VantrelLibHandler_Vantrel::IsGameAlreadyInstalled(const std::string& packageName) {
  if (!nativeFunctionalities) return false;
  return nativeFunctionalities->CallAs<bool>("isAppInstalled", {packageName}, false);
}

void VantrelLibHandler_Vantrel::ShowToast(const std::string& msg) { Native("showMessage", {Translate(msg)}); }
void VantrelLibHandler_Vantrel::ShowLoading() { Native("showLoading", {Translate("Loading"), Translate("Wait")}); }
void VantrelLibHandler_Vantrel::DismissLoading() { Native("dismissLoading", {}); }

void VantrelLibHandler_Vantrel::NativeSharing(NativeShare nativeShare) {
  if (!Online()) {
    ShowToast("Internet Not Available");
    return;
  }
  const Share* texts = ServerDataHandler::Instance ? &ServerDataHandler::Instance->BaseData.Share : nullptr;
  static const Share kNone;
  if (!texts) texts = &kNone;
  switch (nativeShare) {
    case NativeShare::FACEBOOK: Native("nativeShare", {std::string("com.facebook.katana"), texts->FacebookShare}); break;
    case NativeShare::TWITTER: Native("nativeShare", {std::string("com.twitter.android"), texts->TwitterShare}); break;
    case NativeShare::WHATSAPP: Native("nativeShare", {std::string("com.whatsapp"), texts->WhatsAppShare}); break;
    case NativeShare::INSTAGRAM: Native("nativeShare", {std::string("com.instagram.android"), texts->FacebookShare}); break;
    case NativeShare::COMMON: {
      auto page = sdk::WebLinks::StoreWebPage("market://details?id=" + engine::Application::identifier());
      Native("nativeIntentShare", {page.value_or(std::string())});
      break;
    }
  }
}

void VantrelLibHandler_Vantrel::LoadWebView() {
  std::string link;
  if (ServerDataHandler::Instance) {
    const auto& page = ServerDataHandler::Instance->CommonData.ExitPage;
    bool portrait = PluginManager::Instance && PluginManager::Instance->isPotraitGame;
    link = portrait ? page.Portrait_Link : page.Landscape_Link;
  }
  Native("showWebView", {link, kCallbackObject});
}

void VantrelLibHandler_Vantrel::ShowWebView() {
  std::string scene = engine::Engine::Get().scenes().activeSceneName();
  if (scene == "SampleScene") return;
  if (scene != "BaseScene" && Online()) {
    isWebViewShown = true;
    Native("showWebView", {});
  }
}

void VantrelLibHandler_Vantrel::HideWebView() {
  if (!Online()) return;
  isWebViewShown = false;
  Native("hideWebView", {});
}

void VantrelLibHandler_Vantrel::ShowAlertDialog(const std::string& msg, const std::string& YesNameButton,
                                                const std::string& NoNameButton, NativeDialogType type) {
  nativeDialogType = type;
  Native("showAlertDialog",
         {engine::Application::productName(), Translate(msg), Translate(YesNameButton), Translate(NoNameButton), false});
}

void VantrelLibHandler_Vantrel::HideIcon(int HideDelayTime, int UnHideDelaytime) {
  Native("hideIcon", {std::int32_t{HideDelayTime}, std::int32_t{UnHideDelaytime}});
}

void VantrelLibHandler_Vantrel::UnHideIcon() { Native("unHideIcon", {}); }

void VantrelLibHandler_Vantrel::SetLocalNotification(int id, std::int64_t timeInMilliSeconds, const std::string& message) {
  Native("SetNotification", {std::int32_t{id}, timeInMilliSeconds, engine::Application::productName(), message,
                             std::string("ic_onesignal_large_icon_default"), std::string("ic_stat_onesignal_default"),
                             engine::Application::identifier(), std::string("channel_id")});
}

void VantrelLibHandler_Vantrel::CancelNotification(int id) { Native("CancelNotification", {std::int32_t{id}}); }

void VantrelLibHandler_Vantrel::CreateNotificationChannel(const std::string& channel_name,
                                                          const std::string& channel_description,
                                                          const std::string& channel_id) {
  Native("createNotificationChannel", {channel_name, channel_description, channel_id});
}

std::string VantrelLibHandler_Vantrel::GetArchitecture() {
  sdk::NativeValue v = sdk::NativeClasses::CallStatic("java.lang.System", "getProperty", {std::string("os.arch")});
  const std::string* arch = std::get_if<std::string>(&v);
  std::string out = arch ? arch->substr(0, 3) : std::string();
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The scene where the back key pauses the level before asking about leaving (the game's, so set
// in the settings).
bool VantrelLibHandler_Vantrel::InLevelScene() {
  return engine::Engine::Get().scenes().activeSceneName() == engine::Settings::GetString("VantrelLibHandler_Vantrel.levelScene");
}

bool VantrelLibHandler_Vantrel::PausePanelActive() {
  return KitGame::Current().IsPausePanelActive();
}

void VantrelLibHandler_Vantrel::OnBackButton() {
  // Start-up waits for the update answer; the exit dialog would replace the update dialog and
  // leave nothing to continue it, so the back key keeps the update dialog, or brings it back
  // after "Update" closed it.
  if (nativeDialogType == NativeDialogType::UPDATEPOPUP) {
    if (!sdk::NativeScreen::Current().alertShown() && PluginManager::Instance) PluginManager::Instance->ShowUpdateVersionDailog();
    return;
  }
  if (StackManager && !StackManager->pages.empty()) {
    std::shared_ptr<CallMethod> top = StackManager->pages.back();
    switch (top->MethodType) {
      case MethodType::NONPARAMETERIZED: if (top->fun) top->fun(); break;
      case MethodType::PARAMETERIZED: if (top->function) top->function(top->parameter); break;
      case MethodType::SCENEOBJECTPARAM:
        if (top->functionSceneObject) top->functionSceneObject(engine::Engine::Get().CreateObject(BACKBUTONCODE));
        break;
    }
    return;
  }
  if (KitGame::Current().BackKey()) return;
  if (Online() && ServerDataHandler::Instance) {
    switch (ServerDataHandler::Instance->BaseData.exitPageAdType) {
      case 2: PluginManager::Instance->ExitPage(); return;
      case 1: isWebViewShown ? HideWebView() : ShowWebView(); return;
      case 0: break;
      default: return;
    }
  }
  if (InLevelScene() && !PausePanelActive()) {
    // A second press while the prompt is up finds None and keeps the first screen's state.
    if (int now = GameState(); now != KitGame::kStateNone) stateBeforeExitPrompt_ = now;
    KitGame::Current().PauseTruck();
    KitGame::Current().SetGameState(KitGame::kStateNone);
  }
  ShowAlertDialog("Do you want to exit", "Yes", "No", NativeDialogType::EXITPAGE);
}

int VantrelLibHandler_Vantrel::GameState() {
  return KitGame::Current().GameState();
}

// "No" undoes what the prompt did and nothing more: the screen that was showing comes back, and
// the truck drives again only if it was driving. A screen that took its state while the prompt
// was up (an entry that ended) keeps it.
void VantrelLibHandler_Vantrel::ResumeLevel() {
  int before = stateBeforeExitPrompt_;
  stateBeforeExitPrompt_ = -1;
  if (!InLevelScene() || before < 0 || GameState() != KitGame::kStateNone) return;
  if (before == KitGame::kStateGamePlay) KitGame::Current().ResumeTruck();
  KitGame::Current().SetGameState(before);
}

void VantrelLibHandler_Vantrel::ExitAnswer(const std::string& eventName) {
  if (eventName == "yes") engine::Application::Quit();
  if (eventName == "No") ResumeLevel();
  if (eventName == "NO") {
    ResumeLevel();
    engine::Log::Error("BrannowTheme_2:" + std::to_string(engine::Time::timeScale()));
  }
  if (eventName == "no" && !PausePanelActive()) ResumeLevel();
}

void VantrelLibHandler_Vantrel::AlertCallback(const std::string& eventName) {
  switch (nativeDialogType) {
    case NativeDialogType::EXITPAGE: ExitAnswer(eventName); break;
    case NativeDialogType::SHAREPOPUP:
      if (eventName == "yes" && PluginManager::Instance) PluginManager::Instance->NativeShare(NativeShare::COMMON);
      break;
    case NativeDialogType::RATEPOPUP:
      if (eventName == "yes" && PluginManager::Instance) {
        PluginManager::Instance->RateUS();
        if (GameDataHandler::Instance && GameDataHandler::Instance->GameData)
          GameDataHandler::Instance->GameData->isRated = true;
      }
      break;
    case NativeDialogType::UPDATEPOPUP:
      if (eventName == "yes" && PluginManager::Instance) PluginManager::Instance->RateUS();
      if (eventName == "no") {
        nativeDialogType = NativeDialogType::NONE;
        if (PluginManager::Instance) PluginManager::Instance->OnUpdateVersionCancel();
      }
      break;
    default: break;
  }
}

void VantrelLibHandler_Vantrel::SaveGameData() {
  if (GameDataHandler::Instance) GameDataHandler::Instance->CheckInItSave();
}

void VantrelLibHandler_Vantrel::WebViewCallback(const std::string& action) {
  if (action == "close") {
    SaveGameData();
    engine::Application::Quit();
  } else if (action == "no") {
    HideWebView();
  } else if (action == "rateit") {
    if (PluginManager::Instance) PluginManager::Instance->RateUS();
  } else {
    sdk::WebLinks::Open("market://details?id=" + action);
  }
}

void VantrelLibHandler_Vantrel::OnShareAppNotFound(const std::string& pkg) {
  static const std::map<std::string, std::string> kMessages = {
      {"com.facebook.katana", "Facebook App Not Installed"},
      {"com.whatsapp", "WhatsApp Not Installed"},
      {"com.twitter.android", "Twitter App Not Installed"},
      {"com.instagram.android", "Instagram App Not Installed"}};
  auto it = kMessages.find(pkg);
  if (it != kMessages.end()) ShowToast(it->second);
}

bool VantrelLibHandler_Vantrel::ReceiveNativeMessage(const std::string& method, const std::string& arg) {
  if (method == "AlertCallback") AlertCallback(arg);
  else if (method == "WebViewCallback") WebViewCallback(arg);
  else if (method == "OnShareAppNotFound") OnShareAppNotFound(arg);
  else return false;
  return true;
}

void VantrelLibHandler_Vantrel::OnApplicationPause(bool paused) {
  if (paused || nativeDialogType != NativeDialogType::UPDATEPOPUP) return;
  if (PluginManager::Instance) PluginManager::Instance->OnUpdateVersionCancel();
  nativeDialogType = NativeDialogType::NONE;
}

void VantrelLibHandler_Vantrel::OnApplicationQuit() { SaveGameData(); }
