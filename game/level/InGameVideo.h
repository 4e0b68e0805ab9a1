#pragma once
#include "game/bridge/ServiceKit.h"
#include "game/bridge/eBUTTON_CALL_STATE.h"

// One rewarded video asked for by an in-game screen, with the callback that hears whether it was
// watched to the end. On the device build the kit shows it (ShowRewardVideoWithCallback). When
// the call-state interface is the fallback (runs without any ad network), the request goes to
// the interface as `fallbackRequest` instead, which the fallback reports as done at once; that is
// what lets the reward paths of these screens run and be tested without an ad network.
class InGameVideo {
 public:
  InGameVideo() = delete;
  static void Show(const ServiceKit::RewardVideoCallback& callback, eBUTTON_CALL_STATE fallbackRequest);
  // Whether the interface in use is the fallback.
  static bool UsesFallback();
};
