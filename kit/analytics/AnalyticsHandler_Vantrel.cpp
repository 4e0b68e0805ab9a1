/*
 * Turns one page report into one event for each analytics service that is present. The Page
 * overloads only translate the value to its name and pass it to the string overloads, which do the
 * sending, so a page given by name takes the same path.
 */
#include "kit/analytics/AnalyticsHandler_Vantrel.h"

#include <array>

#include "kit/analytics/AppsFlyerHandler.h"
#include "kit/analytics/GameAnalytics_Handler_Vantrel.h"
#include "kit/social/FacebookHandler_Vantrel.h"
#include "sdk/analytics/AnalyticsPipeline.h"

namespace {

// Indexed by the value of Page, so the order must follow the enumeration and a new page needs its
// name at the same position.
constexpr std::array<const char*, 11> kPageNames = {
    "Menu_Page", "Game_Page", "LC_page", "LF_page", "Pause_To_Home", "Revive_Clicked",
    "Revive_Success", "VantrelAd_Clicked", "Level_Completed", "Level_Failed", "None"};

}  // namespace

const char* AnalyticsHandler_Vantrel::ToString(Page page) {
  // The cast turns a negative value into a very large one, so the single upper-bound test covers
  // both ends.
  const auto i = static_cast<size_t>(page);
  return i < kPageNames.size() ? kPageNames[i] : "None";
}

void AnalyticsHandler_Vantrel::Awake() {
  if (!Instance) Instance = this;
  // Events a previous run left in the queue go out from the start, before the first new one.
  sdk::AnalyticsPipeline::Get();
}

void AnalyticsHandler_Vantrel::OnDestroy() {
  // Only the registered instance clears the reference; a duplicate that goes away leaves it alone.
  if (Instance == this) Instance = nullptr;
}

void AnalyticsHandler_Vantrel::SetReachedPage(Page page) { SetReachedPage(std::string(ToString(page))); }

void AnalyticsHandler_Vantrel::SetReachedPage(Page page, int levelNo) { SetReachedPage(std::string(ToString(page)), levelNo); }

void AnalyticsHandler_Vantrel::SetReachedPage(const std::string& page) {
  if (FacebookHandler_Vantrel::Instance) FacebookHandler_Vantrel::Instance->LogEvent(page);
  if (GameAnalytics_Handler_Vantrel::Instance) GameAnalytics_Handler_Vantrel::Instance->TrackCustomEvent(page);
  if (AppsFlyerHandler::Instance) AppsFlyerHandler::Instance->LogEvent(page);
}

void AnalyticsHandler_Vantrel::SetReachedPage(const std::string& page, int levelNo) {
  if (FacebookHandler_Vantrel::Instance) FacebookHandler_Vantrel::Instance->LogEvent(page, levelNo);
  if (GameAnalytics_Handler_Vantrel::Instance) GameAnalytics_Handler_Vantrel::Instance->TrackCustomEvent(page, levelNo);
  // The level travels as text under the page's own name: LC_page with level 7 sends the event
  // LC_page with { LC_page -> "7" }.
  if (AppsFlyerHandler::Instance) AppsFlyerHandler::Instance->trackEvent(page, {{page, std::to_string(levelNo)}});
}
