#pragma once
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/bridge/ServiceKit.h"
#include "kit/core/RewardType_Vantrel.h"

// The game's single facade over the service kit: ad moments, rewarded videos and their rewards,
// coins, toasts, Play Games, sharing and rating. Ad operations act only while the kit runs (on
// this desktop build, which plays the device, that is whenever PluginManager.Instance exists).
// Lives on the first scene's "MyAdsManager" object for the whole run; EnsureExists makes one for
// runs that start in a later scene. Configuration: "MyAdsManager.leaderboardId",
// "MyAdsManager.facebookPageURL"; PopUpType and Profile are scene fields.
class MyAdsManager : public engine::Component {
 public:
  // Which prompts may run on their own: Native shows the native rate dialog and the share prompt
  // after a listed level, Design the kit's designed rate pop-up (and no share prompt).
  enum class PopUpTypes : int { Native = 0, Design = 1 };
  // The publisher profile whose social pages the follow rewards open (values 0 to 2).
  enum class eProfile : int { Profile0 = 0, Profile1 = 1, Profile2 = 2 };

  // The live facade, or null; set when the component is created.
  static inline engine::Ref<MyAdsManager> myScript;
  PopUpTypes PopUpType = PopUpTypes::Native;
  eProfile Profile = eProfile::Profile0;

  // Makes a persistent "MyAdsManager" object when no facade is alive.
  static void EnsureExists();

  // Ad moments; CurrentLevel is passed through and not used.
  virtual void MenuAd(int CurrentLevel);
  virtual void IngameAd(int CurrentLevel);
  virtual void LevelCompAd(int CurrentLevel);
  virtual void LevelFailAd(int CurrentLevel);

  // A rewarded video whose reward the kit's outcome dispatch delivers.
  virtual void Call_RewardVideo(RewardType_Vantrel _videotype);
  // A rewarded video whose success runs the action of the type (0 watch-and-earn, 1 unlock,
  // 2 resume the level, 3 and 4 double reward); other types do nothing and show no video.
  virtual void Call_RewardVideo(int _videotype);
  // Rewards of finished videos.
  virtual void VideoSucces_WatchandEarn();
  virtual void VideoSucces_UpgradeUnlock();
  virtual void VideoSucces_ResumeGame();
  virtual void VideoSucces_DoubleReward();
  virtual void VideoSucces_FreeCashVideo();

  // Coins through the progress store.
  virtual void Add_Coins(int _coins);
  virtual void Add_Coins(int _coins, bool showToast);
  virtual int Get_Coins();

  // Toasts: after `_delay` seconds, at the soonest on the next frame.
  virtual void ShowToastMsg(const std::string& _string);
  virtual void ShowToastMsg(const std::string& _string, float _delay);

  // Play Games.
  virtual void Call_Authenticate();
  virtual void Call_LbShow();
  virtual void Call_AchShow();
  virtual void Push_LB(int score);
  virtual void Push_LB(long long score);
  // Passes no usable achievement id; `id` is not used.
  virtual void AchievementSubmit(int id);
  virtual void AuthenticationResponse(bool isLogIn);
  virtual void ShowGPlusBtn() {}
  virtual void HideGPlusBtn() {}

  // Sharing, rating, links.
  virtual void Check_MoreGamesLink();
  virtual void Call_FbShare();
  virtual void Native_Share();
  virtual void Native_Share(int _currentlevel);
  virtual void Call_FBLike();
  virtual void Native_Rate();
  // Schedules the rate (share) prompt `Delay` seconds later once per entry of the remote level
  // list that equals CurrentLevel; the rate prompt is the native dialog or, with Design, the
  // kit's designed pop-up for that level.
  virtual void CheckRate(int CurrentLevel, float Delay);
  virtual void CheckShare(int CurrentLevel, float Delay);
  virtual void CallRateAfterDelay();
  virtual void CallShareAfterDelay();

  // The toast texts of the rewards.
  static inline const std::string kWatchAndEarnToast = "Congratulations you got 500 Coins..";
  static inline const std::string kCoinsAddedSuffix = " Added Successfully ...!!";
  static constexpr int kWatchAndEarnCoins = 500;

  const std::string& leaderboardId() const { return leaderboardId_; }
  const std::string& facebookPageURL() const { return facebookPageURL_; }

  void Load(engine::FieldReader& r) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  static engine::Co ShowToastMessage(std::string _string, float _delay);
  // The Android guard: the kit runs.
  static bool Guard();
  static ServiceKit& Kit() { return ServiceKit::Current(); }
  ServiceKit::RewardVideoCallback& CallbackFor(int type);
  void RunVideoAction(int type);

  std::map<int, ServiceKit::RewardVideoCallback> videoCallbacks_;
  // The level of the last CheckRate, for the designed pop-up's own check.
  int rateLevel_ = 0;
  std::string leaderboardId_;
  std::string facebookPageURL_;
};
