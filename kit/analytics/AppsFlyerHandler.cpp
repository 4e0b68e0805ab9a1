/*
 * Passes in-app events to the attribution SDK. Awake takes the key from the settings and must come
 * before Start, which initialises the SDK with it and then starts it; both event methods forward
 * directly to that SDK object.
 */
#include "kit/analytics/AppsFlyerHandler.h"

#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"

void AppsFlyerHandler::Awake() {
  if (!Instance) Instance = this;
  AppFlyersID = engine::Settings::GetString("AppsFlyerHandler.AppFlyersID", AppFlyersID);
}

void AppsFlyerHandler::Start() {
  sdk_.InitSDK(AppFlyersID, engine::Application::identifier());
  sdk_.StartSDK();
}

void AppsFlyerHandler::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void AppsFlyerHandler::LogEvent(const std::string& eventName) { sdk_.SendEvent(eventName, {{eventName, "Vantrel"}}); }

void AppsFlyerHandler::trackEvent(const std::string& eventName, const std::map<std::string, std::string>& eventValues) {
  sdk_.SendEvent(eventName, eventValues);
}
