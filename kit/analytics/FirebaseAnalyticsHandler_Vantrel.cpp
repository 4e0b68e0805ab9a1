/*
 * Checks at start whether Firebase can be used, then sets up messaging or moves the game on. Start
 * asks for the check only when the network is reachable; the answer comes back asynchronously and
 * is handed to OnDependencies on the main thread. The LogEvent overloads stand apart from this and
 * forward directly to the SDK.
 */
#include "kit/analytics/FirebaseAnalyticsHandler_Vantrel.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/Network.h"
#include "kit/core/MainThread.h"
#include "kit/core/PluginManager.h"

namespace {

// The platform's reachability names.
std::string ReachabilityName(bool reachable) { return reachable ? "ReachableViaLocalAreaNetwork" : "NotReachable"; }

// Compares without regard to case, so "Available" matches. The unsigned char parameter matters:
// tolower is undefined for negative char values.
bool IsAvailable(std::string status) {
  std::transform(status.begin(), status.end(), status.begin(), [](unsigned char c) { return std::tolower(c); });
  return status == "available";
}

}  // namespace

void FirebaseAnalyticsHandler_Vantrel::Awake() {
  if (!Instance) Instance = this;
}

void FirebaseAnalyticsHandler_Vantrel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void FirebaseAnalyticsHandler_Vantrel::Start() {
  const bool reachable = engine::Network::IsReachable();
  // Both lines are logged on every start, before the check is made: progress, not failures.
  engine::Log::Info("Firebase Not Avaialble:" + ReachabilityName(reachable));
  // An offline start ends here: no dependency check, no messaging and no scene change from this
  // class.
  if (!reachable) return;
  engine::Log::Info("Firebase Not Avaialble_1:" + ReachabilityName(reachable));
  sdk_.CheckAndFixDependenciesAsync([](const std::string& status) {
    MainThread::Call([status] {
      // Instance is looked up when the queued call runs, so an answer arriving after the component
      // is destroyed is dropped.
      if (Instance) Instance->OnDependencies(status);
    });
  });
}

void FirebaseAnalyticsHandler_Vantrel::OnDependencies(const std::string& status) {
  if (IsAvailable(status)) {
    sdk_.SubscribeMessaging([](const std::string&) { engine::Log::Info("Received Registration Token: "); },
                            [](const std::string& sender) { engine::Log::Info("Received a new message from: " + sender); });
    engine::Log::Error("Firebase Avaialble");
    return;
  }
  engine::Log::Error("Firebase Not Avaialble");
  // A failed check must not hold the player in the first scene.
  if (PluginManager::Instance) PluginManager::Instance->LeaveFirstSceneOnce();
  engine::Log::Error("Could not resolve all Firebase dependencies: " + status);
}

void FirebaseAnalyticsHandler_Vantrel::LogEvent(const std::string& eventName) { sdk_.LogEvent(eventName); }

void FirebaseAnalyticsHandler_Vantrel::LogEvent(const std::string& eventName, int levelNo) {
  // The level goes out as a number under level_no.
  sdk_.LogEvent(eventName, "level_no", levelNo);
}

void FirebaseAnalyticsHandler_Vantrel::LogEvent(const std::string& eventName, nlohmann::json parameters) {
  sdk_.LogEvent(eventName, std::move(parameters));
}
