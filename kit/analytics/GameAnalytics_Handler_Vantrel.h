#pragma once
#include <string>

#include "engine/core/Component.h"
#include "sdk/analytics/DesignEventsSdk.h"

// The game-design analytics service's design events; its game key and secret are the SDK's own
// settings ("GameAnalytics.gameKey", "GameAnalytics.secretKey").
class GameAnalytics_Handler_Vantrel : public engine::Component {
 public:
  static inline engine::Ref<GameAnalytics_Handler_Vantrel> Instance;

  // Design event with id page; the level form adds the level as its float value.
  void TrackCustomEvent(const std::string& page);
  void TrackCustomEvent(const std::string& page, int levelNo);
  // Progression event (status "Start", "Complete" or "Fail"; the first progression level).
  void progressionEvent(const std::string& gAProgressionStatus, const std::string& progression);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  sdk::DesignEventsSdk sdk_;
};
