#include "kit/core/TrackInstallsHandler.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/WebFetch.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "kit/core/GameConstants_Vantrel.h"

void TrackInstallsHandler::Awake() {
  if (!Instance) Instance = this;
  TrackServer = engine::Settings::GetString("TrackInstallsHandler.TrackServer", TrackServer);
}

void TrackInstallsHandler::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

engine::Co TrackInstallsHandler::Initialize() {
  auto& prefs = engine::Preferences::Instance();
  if (prefs.HasKey(GameConstants_Vantrel::INSTALLCOUNT_INCREASE)) {
    co_await engine::NextFrame();
    isInitialized = true;
    co_return;
  }
  engine::HttpRequest req;
  req.url = TrackServer + "/gamedownload/installcount.php?gamesid=" + engine::Application::identifier();
  engine::WebFetch fetch(req);
  const engine::HttpResponse& response = co_await fetch;
  if (!response.ok) {
    engine::Log::Info("Download count couldn't be increased");
  } else {
    engine::Log::Info("Download count increased Successfully");
    engine::Preferences::Instance().SetString(GameConstants_Vantrel::INSTALLCOUNT_INCREASE, "Increased");
  }
  isInitialized = true;
}
