#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "kit/core/NativeDialogType.h"
#include "kit/core/NativeShare.h"
#include "sdk/native/NativeMessageReceiver.h"
#include "sdk/native/NativeObject.h"

class StackManager;

// The kit's one door to the native side: calls methods of the native class by name, receives
// its answers by name (on the scene object "PluginManager", which must carry this component),
// and owns the device back button.
class VantrelLibHandler_Vantrel : public engine::Component, public sdk::NativeMessageReceiver {
 public:
  static inline engine::Ref<VantrelLibHandler_Vantrel> Instance;
  static inline const std::string BACKBUTONCODE = "BTN_BACK";
  // The object the native side addresses its answers to.
  static inline const std::string kCallbackObject = "PluginManager";

  std::unique_ptr<sdk::NativeObject> nativeFunctionalities;
  bool isWebViewShown = false;
  ::StackManager* StackManager = nullptr;
  NativeDialogType nativeDialogType = NativeDialogType::NONE;

  bool IsGameAlreadyInstalled(const std::string& packageName);
  void ShowToast(const std::string& msg);
  void ShowLoading();
  void DismissLoading();
  void NativeSharing(NativeShare nativeShare);
  void LoadWebView();
  void ShowWebView();
  void HideWebView();
  void ShowAlertDialog(const std::string& msg, const std::string& YesNameButton, const std::string& NoNameButton,
                       NativeDialogType type);
  void HideIcon(int HideDelayTime, int UnHideDelaytime);
  void UnHideIcon();
  void SetLocalNotification(int id, std::int64_t timeInMilliSeconds, const std::string& message);
  void CancelNotification(int id);
  void CreateNotificationChannel(const std::string& channel_name, const std::string& channel_description,
                                 const std::string& channel_id);
  // First three characters of the processor architecture, upper-cased ("X86", "AAR").
  static std::string GetArchitecture();

  // The back key: the top page's close action, else the game's own step back, else the
  // configured exit behaviour.
  void OnBackButton();

  // Answers from the native side.
  void AlertCallback(const std::string& eventName);
  void WebViewCallback(const std::string& action);
  void OnShareAppNotFound(const std::string& pkg);
  bool ReceiveNativeMessage(const std::string& method, const std::string& arg) override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  void Native(const std::string& method, sdk::NativeArgs args);
  void ExitAnswer(const std::string& eventName);
  void ResumeLevel();
  static bool InLevelScene();
  static int GameState();
  // The level's state that the exit prompt replaced by None; -1 when the prompt paused nothing.
  int stateBeforeExitPrompt_ = -1;
  static bool PausePanelActive();
  static void SaveGameData();
};
