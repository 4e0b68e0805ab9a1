/*
 * Forwards game events to the design events SDK: Start hands it the two keys from the settings,
 * and the tracking methods pass their arguments on to it.
 */
#include "kit/analytics/GameAnalytics_Handler_Vantrel.h"

#include "engine/platform/Settings.h"

void GameAnalytics_Handler_Vantrel::Awake() {
  // The first component keeps the slot; a later duplicate leaves it alone, and OnDestroy clears it
  // only for the holder.
  if (!Instance) Instance = this;
}

void GameAnalytics_Handler_Vantrel::Start() {
  sdk_.Initialize(engine::Settings::GetString("GameAnalytics.gameKey"), engine::Settings::GetString("GameAnalytics.secretKey"), {});
}

void GameAnalytics_Handler_Vantrel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GameAnalytics_Handler_Vantrel::TrackCustomEvent(const std::string& page) { sdk_.NewDesignEvent(page); }

void GameAnalytics_Handler_Vantrel::TrackCustomEvent(const std::string& page, int levelNo) {
  sdk_.NewDesignEvent(page, static_cast<float>(levelNo));
}

void GameAnalytics_Handler_Vantrel::progressionEvent(const std::string& gAProgressionStatus, const std::string& progression) {
  sdk_.NewProgressionEvent(gAProgressionStatus, progression);
}
