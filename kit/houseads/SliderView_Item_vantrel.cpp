/*
 * Hands the page's package to the platform's store link; a link that does not open only leaves a
 * warning in the log.
 */
#include "kit/houseads/SliderView_Item_vantrel.h"

#include "engine/core/Log.h"
#include "sdk/native/WebLinks.h"

void SliderView_Item_vantrel::DownloadNow() {
  if (!sdk::WebLinks::Open("market://details?id=" + pkg)) engine::Log::Warning("More games: no store page for '" + pkg + "'");
}
