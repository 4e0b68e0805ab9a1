#include "kit/core/InternetHandler.h"

#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "engine/platform/WebFetch.h"

void InternetHandler::Awake() {
  if (!Instance) Instance = this;
  timeOut = engine::Settings::GetFloat("InternetHandler.timeOut", timeOut);
}

void InternetHandler::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

engine::Co InternetHandler::CheckInternetConnection(std::function<void(bool)> action) {
  engine::HttpRequest req;
  req.url = engine::Settings::GetString("InternetHandler.probeURL");
  // The game-time budget below decides; the transfer limit only stops a forgotten request.
  req.timeoutSeconds = timeOut + 5.0;
  req.connectTimeoutSeconds = timeOut + 5.0;
  req.maxBytes = 1 << 20;
  engine::WebFetch probe(req);
  while (!probe.done()) {
    if (timer <= timeOut) {
      timer += engine::Time::deltaTime();
      co_await engine::NextFrame();
    } else {
      failed = true;
      probe.Cancel();
      break;
    }
  }
  bool connected = probe.done() && probe.response().ok && !failed;
  if (action) action(connected);
}
