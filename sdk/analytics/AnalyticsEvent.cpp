/*
 * Builds an event's JSON for the collector; the local seq is left out.
 */
#include "sdk/analytics/AnalyticsEvent.h"

namespace sdk {

nlohmann::json AnalyticsEvent::ToJson() const {
  return {{"id", id}, {"service", service}, {"name", name}, {"params", params}, {"time", time}, {"session", session}};
}

}  // namespace sdk
