/*
 * Carries out the service kit's operations by forwarding them to the kit's live singletons. Most
 * go through WithPlugin to the plugin manager, while Play Games sign-in, the designed rate pop-up,
 * social actions, saved data and the back stack each use their own handler. Each handler is looked
 * up again at the time of the call and may be absent: actions are then dropped, not queued, and
 * queries give a neutral answer such as false, zero or an empty list. The vehicle unlock timer is
 * the exception, being kept in memory until a saved record can hold it.
 */
#include "game/bridge/PluginManagerKit.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "kit/core/PluginManager.h"
#include "kit/core/RatePopHandler.h"
#include "kit/core/ServerDataHandler.h"
#include "kit/core/SocialButtonEvents.h"
#include "kit/core/StackManager.h"
#include "kit/core/VantrelLibHandler_Vantrel.h"
#include "kit/social/GameDataHandler.h"
#include "kit/social/PlayGamesHandler_Vantrel.h"

namespace {

// Runs fn on the plugin manager when it exists.
template <class Fn>
void WithPlugin(Fn&& fn) {
  // fn runs before this returns, which is what lets callers capture their parameters by reference.
  // If the plugin manager ever ran it later, those captures would dangle.
  if (PluginManager::Instance) fn(*PluginManager::Instance);
}

// Points into the live handler's own data, so callers copy what they need and do not keep the
// pointer.
const BaseData* RemoteConfig() { return ServerDataHandler::Instance ? &ServerDataHandler::Instance->BaseData : nullptr; }

}  // namespace

// The same test that WithPlugin makes. It says nothing about the other handlers, which may be
// present or absent independently.
bool PluginManagerKit::Available() const { return PluginManager::Instance != nullptr; }

void PluginManagerKit::SetReachedPage(const std::string& page) {
  WithPlugin([&](PluginManager& p) { p.SetReachedPage(page); });
}
void PluginManagerKit::RequestRewardedVideoAd() {
  WithPlugin([](PluginManager& p) { p.RequestRewardedVideoAd(); });
}
void PluginManagerKit::RequestInterstitial() {
  WithPlugin([](PluginManager& p) { p.RequestInterstitial(); });
}
void PluginManagerKit::ShowBanner(int bannerType, int adPosition) {
  // The number is cast without a range check, so the caller must pass a value that BannerType
  // defines.
  WithPlugin([&](PluginManager& p) { p.ShowBanner(static_cast<AdmobHandler_Vantrel::BannerType>(bannerType), adPosition); });
}
void PluginManagerKit::ShowLevelCompletedInterstitialAd() {
  WithPlugin([](PluginManager& p) { p.ShowLevelCompletedInterstitialAd(); });
}
void PluginManagerKit::ShowLevelFailedInterstitialAd() {
  WithPlugin([](PluginManager& p) { p.ShowLevelFailedInterstitialAd(); });
}
void PluginManagerKit::ShowPauseToHomeInterstitalAd() {
  WithPlugin([](PluginManager& p) { p.ShowPauseToHomeInterstitalAd(); });
}
void PluginManagerKit::HideBanner(int bannerType) {
  WithPlugin([&](PluginManager& p) { p.HideBanner(static_cast<AdmobHandler_Vantrel::BannerType>(bannerType)); });
}
void PluginManagerKit::ShowRewardedVideoAd(RewardType_Vantrel reward) {
  WithPlugin([reward](PluginManager& p) { p.ShowRewardedVideoAd(reward); });
}
void PluginManagerKit::ShowRewardVideoWithCallback(RewardVideoCallback callback) {
  // The parameter is this function's own copy, so moving it on leaves the callback stored by the
  // facade usable for the next video. Without a plugin manager the copy is discarded uncalled.
  WithPlugin([&](PluginManager& p) { p.ShowRewardVideoWithCallback(std::move(callback)); });
}

void PluginManagerKit::ShowToast(const std::string& msg) {
  WithPlugin([&](PluginManager& p) { p.ShowToast(msg); });
}
void PluginManagerKit::MoreGames() {
  WithPlugin([](PluginManager& p) { p.MoreGames(); });
}
void PluginManagerKit::NativeShare(::NativeShare target) {
  WithPlugin([&](PluginManager& p) { p.NativeShare(target); });
}
void PluginManagerKit::ShowSharePopUp(int levelNumber) {
  WithPlugin([&](PluginManager& p) { p.ShowSharePopUp(levelNumber); });
}
void PluginManagerKit::ShowRatePopUp() {
  WithPlugin([](PluginManager& p) { p.ShowRatePopUp(); });
}
void PluginManagerKit::ShowDesignedRatePopUp(int levelNumber) {
  // Depends on the pop-up's own handler and not on the plugin manager, so Available does not tell
  // whether this will show anything.
  if (RatePopHandler::Instance) RatePopHandler::Instance->ShowRatePopUp(levelNumber);
}
void PluginManagerKit::RateUS() {
  WithPlugin([](PluginManager& p) { p.RateUS(); });
}

void PluginManagerKit::ShowLeaderboard() {
  WithPlugin([](PluginManager& p) { p.ShowLeaderboard(); });
}
void PluginManagerKit::ShowAcheivments() {
  WithPlugin([](PluginManager& p) { p.ShowAcheivments(); });
}
void PluginManagerKit::PushScoreToLeaderboard(const std::string& id, long long score) {
  WithPlugin([&](PluginManager& p) { p.PushScoreToLeaderboard(id, score); });
}
void PluginManagerKit::UnlockAchievment(const std::string& id) {
  WithPlugin([&](PluginManager& p) { p.UnlockAchievment(id); });
}

void PluginManagerKit::ReportProgress(const std::string& achievementId, double progress) {
  if (PlayGamesHandler_Vantrel::Instance) PlayGamesHandler_Vantrel::Instance->ReportProgress(achievementId, progress);
}
void PluginManagerKit::SignIn() {
  // Sign-in goes to the Play Games handler directly, unlike the leaderboard and achievement pages
  // above, which go through the plugin manager.
  if (PlayGamesHandler_Vantrel::Instance) PlayGamesHandler_Vantrel::Instance->SignInByPlayer();
}
bool PluginManagerKit::IsSignedIn() const {
  // Without a handler the player counts as signed out.
  return PlayGamesHandler_Vantrel::Instance && PlayGamesHandler_Vantrel::Instance->isSignIn;
}

// Without a loaded record the player counts as not having rated.
bool PluginManagerKit::IsRated() const {
  // The order matters: the handler is checked before its record, and the record before the flag,
  // since either may be missing.
  return GameDataHandler::Instance && GameDataHandler::Instance->GameData && GameDataHandler::Instance->GameData->isRated;
}
bool PluginManagerKit::RatePopUpEnabled() const {
  const BaseData* b = RemoteConfig();
  // Until remote data is there, the pop-up counts as disabled.
  return b && b->RatePopUp.isEnabled;
}
std::vector<int> PluginManagerKit::RateLevels() const {
  const BaseData* b = RemoteConfig();
  // Returns a copy, so the caller can loop over it even if the remote data changes. With no
  // configuration the list is empty and CheckRate schedules nothing.
  return b ? b->RatePopUp.levelNumbers : std::vector<int>{};
}
std::vector<int> PluginManagerKit::ShareLevels() const {
  const BaseData* b = RemoteConfig();
  // Follows the same rule as RateLevels: no configuration means no level is listed and no share
  // prompt is scheduled.
  return b ? b->SharePopUp.levelNumbers : std::vector<int>{};
}
std::string PluginManagerKit::RateMessage() const {
  const BaseData* b = RemoteConfig();
  return b ? b->RatePopUp.message : std::string();
}
std::string PluginManagerKit::ShareMessage() const {
  const BaseData* b = RemoteConfig();
  return b ? b->SharePopUp.message : std::string();
}

// Like 0, Subscribe 1, Follow 2, Insta 3; without the free-cash page's component nothing happens.
void PluginManagerKit::SocialAction(int index) {
  // Taken once, so the check and the call use the same component.
  SocialButtonEvents* social = SocialButtonEvents::Instance.get();
  if (!social) return;
  switch (index) {
    case 0: social->LikeGame(); break;
    case 1: social->Subscribe(); break;
    case 2: social->Follow(); break;
    case 3: social->InstaGame(); break;
    default: break;
  }
}

// A static query, so unlike SocialAction it does not look for a live component first.
bool PluginManagerKit::SocialStatus(int index) const { return SocialButtonEvents::getSocialButtonsStatus(index); }

std::string PluginManagerKit::VehicleUnlockTimer() const {
  // Once a record is loaded its value wins, and the one held in memory is no longer read.
  if (GameDataHandler* h = GameDataHandler::Instance.get(); h && h->GameData) return h->GameData->TimerVehicleUnlock;
  return unlockTimerWithoutRecord_;
}

void PluginManagerKit::SetVehicleUnlockTimer(const std::string& end) {
  GameDataHandler* h = GameDataHandler::Instance.get();
  if (!h || !h->GameData) {
    // With no record to write to, the end time lives only in this object and is not saved.
    unlockTimerWithoutRecord_ = end;
    return;
  }
  h->GameData->TimerVehicleUnlock = end;
  // Must follow the assignment, so that the save finds the new end time in the record.
  h->CheckInItSave();
}

int PluginManagerKit::Vehicle2UnlockHours() const {
  const BaseData* config = RemoteConfig();
  // Zero hours is the answer both when no configuration is loaded and when the configured value is
  // zero.
  return config ? config->Vehicle2UnlockTime : 0;
}

namespace {
StackManager* BackStack() {
  return VantrelLibHandler_Vantrel::Instance ? VantrelLibHandler_Vantrel::Instance->StackManager : nullptr;
}
}  // namespace

std::shared_ptr<CallMethod> PluginManagerKit::PushBackAction(std::shared_ptr<CallMethod> entry, std::function<void()> action) {
  StackManager* stack = BackStack();
  // Callers should keep the returned entry, because PopBackAction compares by pointer. Without a
  // stack the given entry comes back unchanged, possibly null, and the action is dropped.
  return stack ? stack->PushUnlessTop(std::move(entry), std::move(action)) : entry;
}

void PluginManagerKit::PopBackAction(const std::shared_ptr<CallMethod>& entry) {
  StackManager* stack = BackStack();
  // Only the top entry can be removed: with A below B, passing A does nothing and passing B pops
  // B. A null entry pops whatever is on top. The empty check must come before back(), which is
  // undefined on an empty container.
  if (!stack || stack->pages.empty() || (entry && stack->pages.back() != entry)) return;
  stack->Pop();
}
