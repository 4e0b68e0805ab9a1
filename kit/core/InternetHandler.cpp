#include "kit/core/InternetHandler.h"

#include <memory>

#include "engine/core/Time.h"
#include "engine/platform/HttpSystem.h"
#include "engine/platform/Settings.h"

namespace {
struct ProbeState {
  bool finished = false;
  bool ok = false;
};
}  // namespace

void InternetHandler::Awake() {
  if (!Instance) Instance = this;
  timeOut = engine::Settings::GetFloat("InternetHandler.timeOut", timeOut);
}

void InternetHandler::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

engine::Co InternetHandler::CheckInternetConnection(std::function<void(bool)> action) {
  auto state = std::make_shared<ProbeState>();
  engine::HttpSystem* http = engine::HttpSystem::Instance();
  std::uint64_t id = 0;
  if (http) {
    engine::HttpRequest req;
    req.url = engine::Settings::GetString("InternetHandler.probeURL");
    // The game-time budget below decides; the transfer limit only stops a forgotten request.
    req.timeoutSeconds = timeOut + 5.0;
    req.connectTimeoutSeconds = timeOut + 5.0;
    req.maxBytes = 1 << 20;
    id = http->Get(req, [state](const engine::HttpResponse& r) {
      state->finished = true;
      state->ok = r.ok;
    });
  } else {
    state->finished = true;
  }
  while (!state->finished) {
    if (timer <= timeOut) {
      timer += engine::Time::deltaTime();
      co_await engine::NextFrame();
    } else {
      failed = true;
      break;
    }
  }
  bool connected = state->finished && state->ok && !failed;
  if (failed && http && engine::HttpSystem::Instance() == http) http->Cancel(id);
  if (action) action(connected);
}
