#pragma once
#include "game/bridge/ExternalInterfaceHandler.h"

class MyAdsManager;

// The call-state interface of the device build: every request goes to the service facade
// (MyAdsManager) or to the kit; a request that needs a missing facade is dropped. Held callbacks
// are called later, by OnVideoAdsViewSuccess or OnReturn, never here.
class AndroidExternalInterfaceHandler : public ExternalInterfaceHandler {
 public:
  // Level number of the last ad moment.
  int AdLevelNo = 0;

  void OnAdsRelatedCalls(eADS_STATE mAdsState, int levelNo) override;
  void OnExternalCallFromGame(eBUTTON_CALL_STATE _touchState, ExternalInterfaceCallBack onCallBack = {}) override;
  void ShowToastMsg(const std::string& description) override;
  void OnPGSRelatedCalls(eBUTTON_CALL_STATE _touchState, int ScoreVal) override;
  std::string getStringForPopUps(eBUTTON_CALL_STATE buttonId) override;
  bool getSocialButtonStatus(eBUTTON_CALL_STATE mState) override;
  bool getRateShareStatus(eBUTTON_CALL_STATE mState, int levelNo) override;

  // The popup text for a request: the remote rate or share message, else "Buy".
  static std::string PopUpString(eBUTTON_CALL_STATE buttonId);

 private:
  // The facade when it is alive.
  static MyAdsManager* Facade();
  void RouteButton(eBUTTON_CALL_STATE state);
};
