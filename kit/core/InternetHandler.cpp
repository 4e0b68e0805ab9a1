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
  // Any answer, an error status included, shows the network is there; only a transfer that got no
  // answer (refused, unresolved, cut off before a status line) counts as offline.
  bool connected = probe.done() && probe.response().status != 0 && !failed;
  if (action) action(connected);
}
