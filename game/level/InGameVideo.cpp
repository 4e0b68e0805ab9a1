/*
 * Sends a rewarded-video request either to the kit or to the external interface, as UsesFallback()
 * decides on each call.
 */
#include "game/level/InGameVideo.h"

#include "game/bridge/AndroidExternalInterfaceHandler.h"
#include "game/bridge/ExternalInterfaceHandler.h"

bool InGameVideo::UsesFallback() {
  return dynamic_cast<AndroidExternalInterfaceHandler*>(ExternalInterfaceHandler::Instance.get()) == nullptr;
}

void InGameVideo::Show(const ServiceKit::RewardVideoCallback& callback, eBUTTON_CALL_STATE fallbackRequest) {
  if (!UsesFallback()) {
    ServiceKit::Current().ShowRewardVideoWithCallback(callback);
    return;
  }
  ServiceKit::RewardVideoCallback held = callback;
  // The state handed back is ignored: on the fallback each answer counts as a watched video.
  ExternalInterfaceHandler::Instance->OnExternalCallFromGame(fallbackRequest, [held](eBUTTON_CALL_STATE) {
    if (held) held(true);
  });
}
