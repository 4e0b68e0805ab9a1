#pragma once
#include <optional>

#include "sdk/analytics/AnalyticsService.h"

namespace sdk {

// The game-design analytics service ("design"): design events with an id and an optional float
// value, and progression events.
class DesignEventsSdk : public AnalyticsService {
 public:
  DesignEventsSdk() : AnalyticsService("design") {}
  // Starts the SDK with the game's key and secret; `done` runs on the SDK's thread.
  void Initialize(const std::string& gameKey, const std::string& secretKey, std::function<void()> done);
  void NewDesignEvent(const std::string& eventId, std::optional<float> value = std::nullopt);
  // status: "Start", "Complete" or "Fail"; progression: the first progression level's name.
  void NewProgressionEvent(const std::string& status, const std::string& progression);
};

}  // namespace sdk
