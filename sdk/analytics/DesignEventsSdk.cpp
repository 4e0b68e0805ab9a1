#include "sdk/analytics/DesignEventsSdk.h"

#include "engine/core/Log.h"

namespace sdk {

void DesignEventsSdk::Initialize(const std::string& gameKey, const std::string& secretKey, std::function<void()> done) {
  // The keys are never logged; a missing one is, as the real service refuses to start without it.
  if (gameKey.empty() || secretKey.empty()) engine::Log::Warning("Analytics: design events started without a game key or secret");
  StartAsync(std::move(done));
}

void DesignEventsSdk::NewDesignEvent(const std::string& eventId, std::optional<float> value) {
  nlohmann::json params = nlohmann::json::object();
  if (value) params["value"] = *value;
  Take(eventId, std::move(params));
}

void DesignEventsSdk::NewProgressionEvent(const std::string& status, const std::string& progression) {
  Take("progression:" + status, {{"progression01", progression}});
}

}  // namespace sdk
