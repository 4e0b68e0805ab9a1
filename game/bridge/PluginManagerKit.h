/*
 * Declares the implementation that ServiceKit::Current() hands out while no override is set. Each
 * engine holds one by value in its kit slot, so Override(nullptr) finds the same object again with
 * its state. The methods forward to the kit's singletons, and the only data kept here is the
 * fallback countdown text.
 */
#pragma once
#include "game/bridge/ServiceKit.h"

// The real service kit behind ServiceKit: the kit's singletons, each call doing nothing when the
// component it needs does not exist.
class PluginManagerKit : public ServiceKit {
 public:
  bool Available() const override;

  void SetReachedPage(const std::string& page) override;
  void RequestRewardedVideoAd() override;
  void RequestInterstitial() override;
  void ShowBanner(int bannerType, int adPosition) override;
  void ShowLevelCompletedInterstitialAd() override;
  void ShowLevelFailedInterstitialAd() override;
  void ShowPauseToHomeInterstitalAd() override;
  void HideBanner(int bannerType) override;
  void ShowRewardedVideoAd(RewardType_Vantrel reward) override;
  void ShowRewardVideoWithCallback(RewardVideoCallback callback) override;

  void ShowToast(const std::string& msg) override;
  void MoreGames() override;
  // The leading :: is needed because inside this class the name NativeShare finds the method, not
  // the global type.
  void NativeShare(::NativeShare target) override;
  void ShowSharePopUp(int levelNumber) override;
  void ShowRatePopUp() override;
  void ShowDesignedRatePopUp(int levelNumber) override;
  void RateUS() override;

  void SignIn() override;
  bool IsSignedIn() const override;
  void ShowLeaderboard() override;
  void ShowAcheivments() override;
  void PushScoreToLeaderboard(const std::string& id, long long score) override;
  void UnlockAchievment(const std::string& id) override;
  void ReportProgress(const std::string& achievementId, double progress) override;

  bool IsRated() const override;
  bool RatePopUpEnabled() const override;
  std::vector<int> RateLevels() const override;
  std::vector<int> ShareLevels() const override;
  std::string RateMessage() const override;
  std::string ShareMessage() const override;

  void SocialAction(int index) override;
  bool SocialStatus(int index) const override;
  std::string VehicleUnlockTimer() const override;
  // Not const, unlike the getter, because without a data record the text is stored in this object.
  void SetVehicleUnlockTimer(const std::string& end) override;
  int Vehicle2UnlockHours() const override;
  // Keep the returned entry for PopBackAction, which compares it with the top of the stack. If
  // entry is already on top, action is not pushed.
  std::shared_ptr<CallMethod> PushBackAction(std::shared_ptr<CallMethod> entry, std::function<void()> action) override;
  void PopBackAction(const std::shared_ptr<CallMethod>& entry) override;

 private:
  // The countdown's end while the kit keeps no data record (a menu started on its own).
  std::string unlockTimerWithoutRecord_;
};
