/*
 * Answers the game's platform requests when no device services are used, and makes whichever
 * handler the setting names. Create builds the handler on a persistent object, records it and
 * makes sure the service facade exists. In the fallback a button request passes through Remember,
 * which stores its state and callback, and then a table decides whether CallAndClear reports it at
 * once. Otherwise the callback stays held until a later completion, such as OnReturn or
 * OnVideoAdsViewSuccess, uses or drops it. Button requests share that one callback slot, while
 * sign-in results bypass it and go straight to the menu.
 */
#include "game/bridge/ExternalInterfaceHandler.h"

#include <array>
#include <utility>

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/ScreenSleep.h"
#include "engine/platform/Settings.h"
#include "game/bridge/AndroidExternalInterfaceHandler.h"
#include "game/bridge/MyAdsManager.h"
#include "game/menu/MenuPageHandler.h"

using engine::Log;
using S = eBUTTON_CALL_STATE;

namespace {

constexpr const char* kImplementationKey = "ExternalInterfaceHandler.implementation";

// The fallback's answer to a button request: its log line, and whether it counts as done at once.
struct FallbackRequest {
  S state;
  const char* line;
  bool completes;
};

// The lookup stops at the first match, so each state should have one row. A state without a row is
// still remembered, but gets no line from here and no completion.
constexpr std::array<FallbackRequest, 19> kFallbackRequests{{
    {S::ShowGPlus, "************* SHOW G+ Success:", false},
    {S::HideGPlus, "************* HIDE G+ Success:", false},
    {S::CoinVideoAds, "************* COIN VIDEO Success:", false},
    {S::MoreGames, "************* MORE GAMES Success:", false},
    {S::RewardVideoAds, "************* REWARD VIDEO Success:", true},
    {S::ResumeVideoAds, "************* RESUME VIDEO Success:", true},
    {S::CharacterUnlockVideoAds, "************* CHARACTER UNLOCK VIDEO Success:", true},
    {S::ShopVideoAds, "************* SHOP VIDEO Success:", true},
    {S::FBShare, "************* FBSHARE Success:", true},
    {S::FBLike, "************* FB LIKE Success:", true},
    {S::Share_Normal, "************* Share Normal Success:", true},
    {S::Rate, "************* Rate Success:", true},
    {S::WhatsAppShare, "************* Whats App Success:", true},
    {S::FreeCash_GPlus, "************* Free Cash G+ Success:", true},
    {S::FreeCash_FB, "************* Free Cash FB Success:", true},
    {S::FreeCash_twitter, "************* Free Cash Twitter Success:", true},
    {S::FreeCash_Youtube, "************* Free Cash Youtube Success:", true},
    {S::FreeCash_Insta, "************* FREE CASH INSTA Success:", true},
    {S::FB_Share_NEWSDK, "************* FB Share Success:", true},
}};

constexpr std::array<std::pair<eADS_STATE, const char*>, 4> kFallbackAdLines{{
    {eADS_STATE::Menu, "************* MENU Ads Success:"},
    {eADS_STATE::GamePlay, "************* GAME PLAY Ads Success:"},
    {eADS_STATE::LevelComplete, "************* LEVEL COMPLETE Ads Success:"},
    {eADS_STATE::LevelFailed, "************* LEVEL FAIL Ads Success:"},
}};

// The call state a finished video of each kind reports; None for kinds that report nothing.
S CallStateForVideo(eVIDEO_ADS_STATE kind) {
  // The names differ between the two enums: a finished FreeCashVideo is reported as ShopVideoAds,
  // and DoubleReward as RewardVideoAds. A new kind needs a case here, or its completion drops the
  // held callback uncalled.
  switch (kind) {
    case eVIDEO_ADS_STATE::ResumeGame: return S::ResumeVideoAds;
    case eVIDEO_ADS_STATE::CharacterUnlock: return S::CharacterUnlockVideoAds;
    case eVIDEO_ADS_STATE::DoubleReward: return S::RewardVideoAds;
    case eVIDEO_ADS_STATE::FreeCashVideo: return S::ShopVideoAds;
    default: return S::None;
  }
}

}  // namespace

ExternalInterfaceHandler* ExternalInterfaceHandler::LiveOrCreate() {
  // Reads mInstance and not Instance, because Instance itself calls this function to find or make
  // the handler.
  if (ExternalInterfaceHandler* live = mInstance.get()) return live;
  return Create();
}

ExternalInterfaceHandler* ExternalInterfaceHandler::Create() {
  // The setting is checked before any object is made, so a bad value throws without leaving a
  // half-built handler behind.
  std::string kind = engine::Settings::GetString(kImplementationKey, "android");
  if (kind != "android" && kind != "fallback")
    throw engine::ContentError(std::string("settings ") + kImplementationKey + ": expected \"android\" or \"fallback\", got '" +
                               kind + "'");
  engine::Engine& engine = engine::Engine::Get();
  engine::GameObject* object = engine.CreateObject(kObjectName);
  engine.DontDestroyOnLoad(object);
  ExternalInterfaceHandler* made = kind == "android" ? object->AddComponent<AndroidExternalInterfaceHandler>()
                                                     : object->AddComponent<ExternalInterfaceHandler>();
  // Recorded before the facade is made, so a lookup of Instance from here on finds this handler
  // and does not make a second one.
  mInstance = made;
  engine::ScreenSleep::SetTimeout(engine::ScreenSleep::NeverSleep);
  // The facade must outlive every request; a run started in a later scene has not met the
  // first scene that normally holds it.
  MyAdsManager::EnsureExists();
  return made;
}

void ExternalInterfaceHandler::OnDestroy() {
  // A handler that is not the recorded one must leave the reference to the live one alone.
  if (mInstance == this) mInstance = nullptr;
}

void ExternalInterfaceHandler::OnAdsRelatedCalls(eADS_STATE mAdsState, int /*levelNo*/) {
  Log::Info("Ads State::" + ToString(mAdsState));
  for (const auto& [state, line] : kFallbackAdLines)
    if (state == mAdsState) Log::Info(line);
}

void ExternalInterfaceHandler::Remember(S state, ExternalInterfaceCallBack onCallBack) {
  Log::Info("::" + ToString(state));
  // Set on each request, because OnReturn falls back to it when it is given None.
  mButtonState = state;
  // With a callback held from CoinVideoAds, a following Rate request without one completes at once
  // and calls that held callback with Rate.
  if (onCallBack) OnInterfaceCallback = std::move(onCallBack);
}

void ExternalInterfaceHandler::OnExternalCallFromGame(S _touchState, ExternalInterfaceCallBack onCallBack) {
  Remember(_touchState, std::move(onCallBack));
  for (const FallbackRequest& r : kFallbackRequests) {
    if (r.state != _touchState) continue;
    Log::Info(r.line);
    // The state is passed by value, so a callback that starts a new request and changes
    // mButtonState does not alter what is reported.
    if (r.completes) CallAndClear(mButtonState);
    return;
  }
}

void ExternalInterfaceHandler::ShowToastMsg(const std::string& description) {
  Log::Info("SHOW TOAST SUCCESS :: " + description);
}

void ExternalInterfaceHandler::OnPGSRelatedCalls(S _touchState, int ScoreVal) {
  switch (_touchState) {
    case S::SignIn: {
      bool wasSignedIn = isSignedIn;
      // The flag is flipped before the menu is told, so a listener that reads isSignedIn sees the
      // new state. The first request signs in, the second signs out.
      isSignedIn = !isSignedIn;
      if (wasSignedIn) OnSignedOutResponse();
      else OnSignedInResponse();
      break;
    }
    case S::SubmitScore: Log::Info("************* Submit Score Success:" + std::to_string(ScoreVal)); break;
    case S::SubmitAchievement: Log::Info("************* Show Achievement Success:" + std::to_string(ScoreVal)); break;
    case S::ShowLeaderboard:
    case S::ShowAchievement: Log::Info("************* Show Achievement Success:"); break;
    default: break;
  }
}

std::string ExternalInterfaceHandler::getStringForPopUps(S buttonId) {
  // Shares the device handler's static text lookup, so both implementations give the same popup
  // texts without needing an instance of the other.
  return AndroidExternalInterfaceHandler::PopUpString(buttonId);
}

bool ExternalInterfaceHandler::getSocialButtonStatus(S mState) { return mState == S::SignIn; }

bool ExternalInterfaceHandler::getRateShareStatus(S mState, int levelNo) {
  // Fixed levels stand in for the remote lists: share is offered at level 5 only and rate at level
  // 2 only.
  if (mState == S::FBShare) return levelNo == 5;
  if (mState == S::Rate) return levelNo == 2;
  return false;
}

void ExternalInterfaceHandler::CallAndClear(S state) {
  ExternalInterfaceCallBack callback = std::move(OnInterfaceCallback);
  // A moved-from std::function has an unspecified value, so the slot is emptied explicitly. This
  // must come before the call, or it would wipe a callback that a nested request has just stored.
  OnInterfaceCallback = nullptr;
  if (callback) callback(state);
}

void ExternalInterfaceHandler::OnReturn(S mState, const std::string& /*_status*/) {
  // After a Rate request, OnReturn(None) reports Rate, while OnReturn(FBShare) reports FBShare
  // whatever was requested last.
  CallAndClear(mState == S::None ? mButtonState : mState);
}

// Only the menu listens; outside the menu scene a sign-in result has nobody to tell.
void ExternalInterfaceHandler::OnSignedInResponse() {
  if (MenuPageHandler::Instance) MenuPageHandler::Instance->OnSignedInResponse();
}
void ExternalInterfaceHandler::OnSignedOutResponse() {
  if (MenuPageHandler::Instance) MenuPageHandler::Instance->OnSignedOutResponse();
}

void ExternalInterfaceHandler::OnVideoAdsViewSuccess(eVIDEO_ADS_STATE mRewardType) {
  Log::Info("TYPE ::" + ToString(mRewardType));
  S state = CallStateForVideo(mRewardType);
  if (state == S::None) ClearCallback();
  else CallAndClear(state);
}
