/*
 * Passes the game's advert, button, score and sharing requests on to MyAdsManager or the current
 * ServiceKit. A button request is first remembered with its callback and then routed: social
 * follows, rating and WhatsApp sharing go to the kit, video rewards and the remaining buttons to
 * the facade. The facade is fetched afresh for each request and may be absent; its calls are then
 * dropped, while the kit's still go through. The status queries read from the kit.
 */
#include "game/bridge/AndroidExternalInterfaceHandler.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "game/bridge/MyAdsManager.h"
#include "game/bridge/ServiceKit.h"
#include "kit/core/RewardType_Vantrel.h"

using engine::Log;
using S = eBUTTON_CALL_STATE;

namespace {

// Social follow rewards by request: Like 0, Subscribe 1, Follow 2, Insta 3.
int SocialIndex(S state) {
  // -1 marks a state that is no follow request; callers test for >= 0 because 0 is itself a valid
  // index.
  switch (state) {
    case S::FreeCash_FB: return 0;
    case S::FreeCash_Youtube: return 1;
    case S::FreeCash_twitter: return 2;
    case S::FreeCash_Insta: return 3;
    default: return -1;
  }
}

// The reward kind each video request asks the facade for.
bool VideoReward(S state, RewardType_Vantrel* kind) {
  // On false the output is left unset, so a caller may read it only after true.
  switch (state) {
    case S::RewardVideoAds: *kind = RewardType_Vantrel::DoubleReward; return true;
    case S::CoinVideoAds: *kind = RewardType_Vantrel::Coins; return true;
    case S::ResumeVideoAds: *kind = RewardType_Vantrel::WatchToResume; return true;
    case S::CharacterUnlockVideoAds: *kind = RewardType_Vantrel::Unlock; return true;
    case S::ShopVideoAds: *kind = RewardType_Vantrel::FreeCashVideo; return true;
    default: return false;
  }
}

bool Contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

}  // namespace

MyAdsManager* AndroidExternalInterfaceHandler::Facade() { return MyAdsManager::myScript.get(); }

void AndroidExternalInterfaceHandler::OnAdsRelatedCalls(eADS_STATE mAdsState, int levelNo) {
  Log::Info("Ads State::" + ToString(mAdsState));
  // Stored before the facade is checked, so the level number is kept even when no advert can be
  // asked for.
  AdLevelNo = levelNo;
  MyAdsManager* facade = Facade();
  switch (mAdsState) {
    case eADS_STATE::Menu:
      if (facade) facade->MenuAd(AdLevelNo);
      Log::Error("Menu_Ad_INT");
      break;
    case eADS_STATE::GamePlay:
      Log::Error("InGame_Ad_INT");
      if (facade) facade->IngameAd(AdLevelNo);
      break;
    case eADS_STATE::LevelComplete:
      if (facade) facade->LevelCompAd(AdLevelNo);
      break;
    case eADS_STATE::LevelFailed:
      if (facade) facade->LevelFailAd(AdLevelNo);
      break;
    default: break;
  }
}

void AndroidExternalInterfaceHandler::OnExternalCallFromGame(S _touchState, ExternalInterfaceCallBack onCallBack) {
  // Remembered first, so that the callback is already in place if the routed call finishes before
  // it returns.
  Remember(_touchState, std::move(onCallBack));
  RouteButton(_touchState);
}

void AndroidExternalInterfaceHandler::RouteButton(S state) {
  ServiceKit& kit = ServiceKit::Current();
  if (int social = SocialIndex(state); social >= 0) {
    kit.SocialAction(social);
    return;
  }
  if (state == S::Rate) return kit.RateUS();
  if (state == S::WhatsAppShare) return kit.NativeShare(::NativeShare::WHATSAPP);
  MyAdsManager* facade = Facade();
  if (!facade) return;
  RewardType_Vantrel reward;
  if (VideoReward(state, &reward)) return facade->Call_RewardVideo(reward);
  switch (state) {
    case S::ShowGPlus: facade->ShowGPlusBtn(); break;
    case S::HideGPlus: facade->HideGPlusBtn(); break;
    case S::MoreGames: facade->Check_MoreGamesLink(); break;
    case S::FBShare: facade->Call_FbShare(); break;
    case S::FBLike: facade->Call_FBLike(); break;
    default: break;
  }
}

void AndroidExternalInterfaceHandler::ShowToastMsg(const std::string& description) {
  if (MyAdsManager* facade = Facade()) facade->ShowToastMsg(description);
}

void AndroidExternalInterfaceHandler::OnPGSRelatedCalls(S _touchState, int ScoreVal) {
  MyAdsManager* facade = Facade();
  if (!facade) return;
  // ScoreVal is the score for SubmitScore but the value handed to AchievementSubmit for
  // SubmitAchievement; the other states ignore it.
  switch (_touchState) {
    case S::SignIn: facade->Call_Authenticate(); break;
    case S::ShowLeaderboard: facade->Call_LbShow(); break;
    case S::ShowAchievement: facade->Call_AchShow(); break;
    case S::SubmitScore: facade->Push_LB(ScoreVal); break;
    case S::SubmitAchievement: facade->AchievementSubmit(ScoreVal); break;
    default: break;
  }
}

std::string AndroidExternalInterfaceHandler::PopUpString(S buttonId) {
  if (buttonId == S::Rate) return ServiceKit::Current().RateMessage();
  if (buttonId == S::FBShare) return ServiceKit::Current().ShareMessage();
  return "Buy";
}

std::string AndroidExternalInterfaceHandler::getStringForPopUps(S buttonId) { return PopUpString(buttonId); }

bool AndroidExternalInterfaceHandler::getSocialButtonStatus(S mState) {
  ServiceKit& kit = ServiceKit::Current();
  if (mState == S::SignIn) return kit.IsSignedIn();
  if (mState == S::Rate) return kit.IsRated();
  int social = SocialIndex(mState);
  // The index is checked first, so -1 never reaches SocialStatus and a state outside the follow
  // list answers false.
  return social >= 0 && kit.SocialStatus(social);
}

bool AndroidExternalInterfaceHandler::getRateShareStatus(S mState, int levelNo) {
  ServiceKit& kit = ServiceKit::Current();
  if (mState == S::FBShare) return Contains(kit.ShareLevels(), levelNo);
  // With 5 in both lists, level 5 answers true for sharing each time, but for rating only while
  // IsRated is false.
  if (mState == S::Rate) return !kit.IsRated() && Contains(kit.RateLevels(), levelNo);
  return false;
}
