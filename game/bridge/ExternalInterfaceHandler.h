#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/LookupRef.h"
#include "engine/core/Object.h"
#include "game/bridge/eADS_STATE.h"
#include "game/bridge/eBUTTON_CALL_STATE.h"
#include "game/bridge/eVIDEO_ADS_STATE.h"

// The one door from game screens to the platform services: requests are named by call state and
// may carry a callback that is told when the request completed. This class is the fallback,
// which only logs and reports most requests as done at once, so the game runs without services;
// AndroidExternalInterfaceHandler routes the same requests to the service facade. The setting
// "ExternalInterfaceHandler.implementation" ("android" or "fallback") picks one.
class ExternalInterfaceHandler : public engine::Component {
  // The live interface, made when there is none.
  static ExternalInterfaceHandler* LiveOrCreate();

 public:
  // Told which request completed (the requesting screen may be gone by then).
  using ExternalInterfaceCallBack = std::function<void(eBUTTON_CALL_STATE _btnState)>;

  // The interface, made on first use (again if its object was destroyed).
  static inline engine::LookupRef<ExternalInterfaceHandler> Instance{&LiveOrCreate};
  // The interface if it was made and is alive; never makes one (probes).
  static ExternalInterfaceHandler* Existing() { return mInstance.get(); }

  // The pending request's callback; at most one is held.
  ExternalInterfaceCallBack OnInterfaceCallback;
  // The last request made.
  eBUTTON_CALL_STATE mButtonState = eBUTTON_CALL_STATE::None;
  // The fallback's own sign-in flag.
  bool isSignedIn = false;

  // An ad moment was reached.
  virtual void OnAdsRelatedCalls(eADS_STATE mAdsState, int levelNo);
  // A button request; a given callback replaces the held one, an empty one keeps it.
  virtual void OnExternalCallFromGame(eBUTTON_CALL_STATE _touchState, ExternalInterfaceCallBack onCallBack = {});
  // A short message for the player.
  virtual void ShowToastMsg(const std::string& description);
  // A Play Games request (sign-in, leaderboard, achievements, score).
  virtual void OnPGSRelatedCalls(eBUTTON_CALL_STATE _touchState, int ScoreVal);
  // Popup texts and button states.
  virtual std::string getStringForPopUps(eBUTTON_CALL_STATE buttonId);
  virtual bool getSocialButtonStatus(eBUTTON_CALL_STATE mState);
  virtual bool getRateShareStatus(eBUTTON_CALL_STATE mState, int levelNo);

  // Completion of the pending request (None means the last request); calls and drops the callback.
  void OnReturn(eBUTTON_CALL_STATE mState, const std::string& _status);
  // Sign-in results, passed on to the menu.
  void OnSignedInResponse();
  void OnSignedOutResponse();
  // A rewarded video of this kind was watched to the end: the held callback hears the call state
  // that belongs to the kind, and is dropped in every case.
  void OnVideoAdsViewSuccess(eVIDEO_ADS_STATE mRewardType);

  bool hasCallback() const { return static_cast<bool>(OnInterfaceCallback); }
  // Name of the object Instance makes.
  static inline const std::string kObjectName = "ExternalInterfaceHandler";

  void OnDestroy() override;

 protected:
  // Calls the held callback with `state` after dropping it, so a callback that makes a new
  // request keeps the new request's callback.
  void CallAndClear(eBUTTON_CALL_STATE state);
  // Drops the held callback without calling it.
  void ClearCallback() { OnInterfaceCallback = nullptr; }
  // Remembers the request and holds a given callback.
  void Remember(eBUTTON_CALL_STATE state, ExternalInterfaceCallBack onCallBack);

 private:
  static ExternalInterfaceHandler* Create();
  static inline engine::Ref<ExternalInterfaceHandler> mInstance;
};
