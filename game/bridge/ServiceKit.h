#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/core/CallMethod.h"
#include "kit/core/NativeShare.h"
#include "kit/core/RewardType_Vantrel.h"

// The game's view of the service kit: every kit operation the facade and the call-state interface
// use, in one place. The running program uses PluginManagerKit (the kit's objects); tests put a
// recording double in with Override so they can see what the game asked for.
class ServiceKit {
 public:
  using RewardVideoCallback = std::function<void(bool rewarded)>;

  // The ad network's banner kinds and the SDK's banner positions, by value.
  static constexpr int kMiniBanner = 1;
  static constexpr int kBannerTop = 0;

  virtual ~ServiceKit() = default;

  // The kit is running (PluginManager.Instance exists): the facade's guard for ad operations.
  virtual bool Available() const = 0;

  // Analytics page report (string form).
  virtual void SetReachedPage(const std::string& page) = 0;
  // Ad moments and rewarded videos, decided by the kit's placement policy.
  virtual void RequestRewardedVideoAd() = 0;
  virtual void RequestInterstitial() = 0;
  virtual void ShowBanner(int bannerType, int adPosition) = 0;
  virtual void ShowLevelCompletedInterstitialAd() = 0;
  virtual void ShowLevelFailedInterstitialAd() = 0;
  // The interstitial for leaving the pause page for the menu or a retry.
  virtual void ShowPauseToHomeInterstitalAd() = 0;
  virtual void HideBanner(int bannerType) = 0;
  // A rewarded video without a callback: the kit pays it by the branch of `reward`.
  virtual void ShowRewardedVideoAd(RewardType_Vantrel reward) = 0;
  // Registers the outcome callback and asks for a video in one request.
  virtual void ShowRewardVideoWithCallback(RewardVideoCallback callback) = 0;

  // Messages, sharing, rating, links.
  virtual void ShowToast(const std::string& msg) = 0;
  virtual void MoreGames() = 0;
  virtual void NativeShare(::NativeShare target) = 0;
  virtual void ShowSharePopUp(int levelNumber) = 0;
  virtual void ShowRatePopUp() = 0;
  // The kit's designed five-star pop-up, when its conditions for the level hold.
  virtual void ShowDesignedRatePopUp(int levelNumber) = 0;
  virtual void RateUS() = 0;

  // Play Games.
  // The player's sign-in (the menu's button): offline it says so.
  virtual void SignIn() = 0;
  virtual bool IsSignedIn() const = 0;
  virtual void ShowLeaderboard() = 0;
  virtual void ShowAcheivments() = 0;
  virtual void PushScoreToLeaderboard(const std::string& id, long long score) = 0;
  virtual void UnlockAchievment(const std::string& id) = 0;
  // Progress (0 to 100) of one achievement.
  virtual void ReportProgress(const std::string& achievementId, double progress) = 0;

  // Remote configuration and the kit's data record.
  virtual bool IsRated() const = 0;
  // The remote rate popup switch (RatePopUp.isEnabled); off while no configuration is loaded.
  virtual bool RatePopUpEnabled() const = 0;
  virtual std::vector<int> RateLevels() const = 0;
  virtual std::vector<int> ShareLevels() const = 0;
  virtual std::string RateMessage() const = 0;
  virtual std::string ShareMessage() const = 0;

  // Social follow rewards, by index: Like 0, Subscribe 1, Follow 2, Insta 3.
  virtual void SocialAction(int index) = 0;
  virtual bool SocialStatus(int index) const = 0;

  // The truck-2 countdown's end as the kit's data record keeps it (DateText form); a change is
  // saved at once. Without the record the value lasts for this run.
  virtual std::string VehicleUnlockTimer() const = 0;
  virtual void SetVehicleUnlockTimer(const std::string& end) = 0;
  // Hours truck 2 waits (the remote configuration's Vehicle2UnlockTime; 0 without one).
  virtual int Vehicle2UnlockHours() const = 0;

  // The back key's page stack: pushes `action` unless `entry` is already on top and returns the
  // entry on top; PopBackAction takes the top entry off, when it is `entry` (any entry for null).
  virtual std::shared_ptr<CallMethod> PushBackAction(std::shared_ptr<CallMethod> entry, std::function<void()> action) = 0;
  virtual void PopBackAction(const std::shared_ptr<CallMethod>& entry) = 0;

  // The kit the live engine's game talks to now.
  static ServiceKit& Current();
  // Replaces the live engine's kit (tests) until that engine goes; nullptr restores the real one.
  // The caller keeps ownership.
  static void Override(ServiceKit* kit);
};
