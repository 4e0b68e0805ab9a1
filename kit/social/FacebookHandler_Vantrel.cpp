#include "kit/social/FacebookHandler_Vantrel.h"

#include "engine/core/Log.h"
#include "kit/core/MainThread.h"

void FacebookHandler_Vantrel::Awake() {
  if (!Instance) Instance = this;
}

void FacebookHandler_Vantrel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void FacebookHandler_Vantrel::Initialize() {
  if (sdk_.IsInitialized()) {
    ActivateApp();
    return;
  }
  // The SDK finishes on its own thread; the flag is the main thread's.
  sdk_.Init([] {
    MainThread::Call([] {
      if (Instance) Instance->ActivateApp();
    });
  });
}

void FacebookHandler_Vantrel::ActivateApp() {
  if (!isInitialized) engine::Log::Info("Facebook: initialised, app activated");
  isInitialized = true;
}

void FacebookHandler_Vantrel::LogEvent(const std::string& page) {
  if (isInitialized) sdk_.LogAppEvent(page, 1.0, nlohmann::json::object());
}

void FacebookHandler_Vantrel::LogEvent(const std::string& page, int levelNo) {
  if (isInitialized) sdk_.LogAppEvent(page, 1.0, {{page, levelNo}});
}
