/*
 * Turns the game's ad, reward, coin, toast, Play Games and sharing calls into service kit calls,
 * and carries video results back. A video requested by number gets a stored callback that ends in
 * RunVideoAction, which pays coins, resumes the level or reports through ExternalInterfaceHandler
 * to the waiting screen. Rate and share prompts are matched against the kit's level lists and then
 * run after a delay. Awake records the component in myScript and reads the configured ids, so it
 * has to run before those ids are used.
 */
#include "game/bridge/MyAdsManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "game/bridge/ExternalInterfaceHandler.h"
#include "game/level/InGameUIHandler.h"
#include "game/state/StaticVariables.h"
#include "kit/core/NativeShare.h"

using engine::Settings;

namespace {

template <class E>
E EnumField(engine::FieldReader& r, const std::string& key, const char* const* names, int count, E def) {
  // The default is handed over as its name, so def must be a valid index into names. The position
  // of the matching name becomes the enum value: "Design" at index 1 gives PopUpTypes::Design.
  std::string text = r.String(key, names[static_cast<int>(def)]);
  for (int i = 0; i < count; ++i)
    if (text == names[i]) return static_cast<E>(i);
  // No value is returned after this, so Fail must not come back to the caller.
  r.Fail(key, "unknown value '" + text + "'");
}

}  // namespace

void MyAdsManager::Load(engine::FieldReader& r) {
  static constexpr const char* kPopUps[] = {"Native", "Design"};
  static constexpr const char* kProfiles[] = {"Profile0", "Profile1", "Profile2"};
  // The name tables must keep the order of the enum values, and the counts must match the tables.
  // The current member value serves as the default.
  PopUpType = EnumField(r, "PopUpType", kPopUps, 2, PopUpType);
  Profile = EnumField(r, "Profile", kProfiles, 3, Profile);
}

void MyAdsManager::Awake() {
  // The first live facade stays the recorded one; a later component does not take its place.
  if (!myScript) myScript = this;
  engine::Engine::Get().DontDestroyOnLoad(gameObject());
  leaderboardId_ = Settings::GetString("MyAdsManager.leaderboardId");
  facebookPageURL_ = Settings::GetString("MyAdsManager.facebookPageURL");
}

void MyAdsManager::OnDestroy() {
  // Only the recorded facade clears the reference, so destroying another component leaves it in
  // place.
  if (myScript.get() == this) myScript = nullptr;
}

void MyAdsManager::EnsureExists() {
  if (myScript) return;
  engine::GameObject* object = engine::Engine::Get().CreateObject("MyAdsManager");
  // The result is not stored here because Awake puts the new component into myScript.
  object->AddComponent<MyAdsManager>();
}

bool MyAdsManager::Guard() { return Kit().Available(); }

// Ad moments. Page names are the analytics page members, sent in their text form.
void MyAdsManager::MenuAd(int /*CurrentLevel*/) {
  if (!Guard()) return;
  Kit().SetReachedPage("Menu_Page");
  Kit().RequestRewardedVideoAd();
}

// The banner follows whenever the plugin manager exists, which on this build is the guard itself.
void MyAdsManager::IngameAd(int /*CurrentLevel*/) {
  if (!Guard()) return;
  Kit().SetReachedPage("Game_Page");
  Kit().RequestInterstitial();
  Kit().ShowBanner(ServiceKit::kMiniBanner, ServiceKit::kBannerTop);
}

void MyAdsManager::LevelCompAd(int /*CurrentLevel*/) {
  if (!Guard()) return;
  Kit().SetReachedPage("Level_Completed");
  Kit().ShowLevelCompletedInterstitialAd();
}

void MyAdsManager::LevelFailAd(int /*CurrentLevel*/) {
  if (!Guard()) return;
  Kit().SetReachedPage("Level_Failed");
  Kit().ShowLevelFailedInterstitialAd();
}

// Rewarded videos.
// The kind goes with the request, so the video pays what this kind pays whichever reward
// placement the kit is configured with.
void MyAdsManager::Call_RewardVideo(RewardType_Vantrel _videotype) { Kit().ShowRewardedVideoAd(_videotype); }

void MyAdsManager::Call_RewardVideo(int _videotype) {
  // Checked before CallbackFor, whose map lookup would otherwise add an entry for the unknown
  // type. Type 5 returns here, type 4 goes on.
  if (_videotype < 0 || _videotype > 4) return;
  Kit().ShowRewardVideoWithCallback(CallbackFor(_videotype));
}

ServiceKit::RewardVideoCallback& MyAdsManager::CallbackFor(int type) {
  // The lookup adds an empty entry on first use, which is filled once and then reused for later
  // videos of the type. Map references stay valid when other types are added.
  auto& callback = videoCallbacks_[type];
  if (!callback) {
    // A video can finish after this component is gone, so the callback holds a Ref and checks it
    // instead of capturing this. A video that ends without a reward runs no action.
    engine::Ref<MyAdsManager> self(this);
    callback = [self, type](bool rewarded) {
      if (MyAdsManager* facade = self.get(); facade && rewarded) facade->RunVideoAction(type);
    };
  }
  return callback;
}

void MyAdsManager::RunVideoAction(int type) {
  switch (type) {
    case 0: VideoSucces_WatchandEarn(); break;
    case 1: VideoSucces_UpgradeUnlock(); break;
    case 2:
      // Resuming goes straight to the level's screens and does not pass through the interface's
      // held callback. Without a live InGameUIHandler nothing happens.
      if (InGameUIHandler* screens = InGameUIHandler::Instance.get()) screens->OnWatchVideoSuccess();
      break;
    case 3:
    case 4: VideoSucces_DoubleReward(); break;
    default: break;
  }
}

void MyAdsManager::VideoSucces_WatchandEarn() {
  // A total of 1200 becomes 1700. The overload without a toast is used because the reward shows
  // its own text.
  Add_Coins(kWatchAndEarnCoins);
  ShowToastMsg(kWatchAndEarnToast);
}

void MyAdsManager::VideoSucces_UpgradeUnlock() {
  // The interface turns the kind into CharacterUnlockVideoAds and calls the held callback with it.
  // The other reports below work the same way with their own kinds.
  ExternalInterfaceHandler::Instance->OnVideoAdsViewSuccess(eVIDEO_ADS_STATE::CharacterUnlock);
}
void MyAdsManager::VideoSucces_ResumeGame() {
  ExternalInterfaceHandler::Instance->OnVideoAdsViewSuccess(eVIDEO_ADS_STATE::ResumeGame);
}
void MyAdsManager::VideoSucces_DoubleReward() {
  ExternalInterfaceHandler::Instance->OnVideoAdsViewSuccess(eVIDEO_ADS_STATE::DoubleReward);
}
void MyAdsManager::VideoSucces_FreeCashVideo() {
  ExternalInterfaceHandler::Instance->OnVideoAdsViewSuccess(eVIDEO_ADS_STATE::FreeCashVideo);
}

// Coins.
void MyAdsManager::Add_Coins(int _coins) { StaticVariables::iTotalCoins += _coins; }

void MyAdsManager::Add_Coins(int _coins, bool showToast) {
  StaticVariables::iTotalCoins += _coins;
  // Adding 500 shows "500 Added Successfully ...!!". This goes to the kit directly, without the
  // wait that ShowToastMsg has.
  if (showToast) Kit().ShowToast(std::to_string(_coins) + kCoinsAddedSuffix);
}

int MyAdsManager::Get_Coins() { return StaticVariables::iTotalCoins; }

// Toasts.
void MyAdsManager::ShowToastMsg(const std::string& _string) { ShowToastMsg(_string, 0.0f); }

void MyAdsManager::ShowToastMsg(const std::string& _string, float _delay) { StartCoroutine(ShowToastMessage(_string, _delay)); }

// The text is taken by value because the coroutine goes on after the caller has returned, when a
// reference could be left dangling.
engine::Co MyAdsManager::ShowToastMessage(std::string _string, float _delay) {
  co_await engine::WaitForSeconds(_delay);
  Kit().ShowToast(_string);
}

// Play Games.
void MyAdsManager::Call_Authenticate() { Kit().SignIn(); }
void MyAdsManager::Call_LbShow() { Kit().ShowLeaderboard(); }
void MyAdsManager::Call_AchShow() { Kit().ShowAcheivments(); }
void MyAdsManager::Push_LB(int score) { Kit().PushScoreToLeaderboard(leaderboardId_, score); }
void MyAdsManager::Push_LB(long long score) { Kit().PushScoreToLeaderboard(leaderboardId_, score); }
void MyAdsManager::AchievementSubmit(int /*id*/) { Kit().UnlockAchievment(""); }

void MyAdsManager::AuthenticationResponse(bool isLogIn) {
  // Instance makes the interface if there is none, so a sign-in result arriving early still has a
  // receiver; that one tells the menu only if it is alive.
  ExternalInterfaceHandler* ui = ExternalInterfaceHandler::Instance.get();
  if (isLogIn) ui->OnSignedInResponse();
  else ui->OnSignedOutResponse();
}

// Sharing, rating, links.
void MyAdsManager::Check_MoreGamesLink() { Kit().MoreGames(); }
void MyAdsManager::Call_FbShare() { Kit().NativeShare(::NativeShare::FACEBOOK); }
void MyAdsManager::Native_Share() { Kit().NativeShare(::NativeShare::COMMON); }
void MyAdsManager::Native_Share(int _currentlevel) { Kit().ShowSharePopUp(_currentlevel); }
void MyAdsManager::Native_Rate() { Kit().ShowRatePopUp(); }

void MyAdsManager::Call_FBLike() {
  if (facebookPageURL_.empty()) {
    engine::Log::Warning("MyAdsManager: no Facebook page address configured");
    return;
  }
  engine::Application::OpenURL(facebookPageURL_);
}

void MyAdsManager::CheckRate(int CurrentLevel, float Delay) {
  std::vector<int> levels = Kit().RateLevels();
  // The delayed prompt reads this when it runs, so it uses the level of the latest CheckRate, even
  // one whose level is not listed.
  rateLevel_ = CurrentLevel;
  engine::Ref<MyAdsManager> self(this);
  // The loop does not stop at a match: with the list 3, 5, 3, level 3 schedules two prompts and
  // level 4 none.
  for (int level : levels)
    if (level == CurrentLevel)
      Invoke([self] { if (self) self->CallRateAfterDelay(); }, Delay);
}

void MyAdsManager::CheckShare(int CurrentLevel, float Delay) {
  std::vector<int> levels = Kit().ShareLevels();
  // As in CheckRate, the delayed call checks the Ref first because the facade may be destroyed
  // before the delay ends.
  engine::Ref<MyAdsManager> self(this);
  for (int level : levels)
    if (level == CurrentLevel)
      Invoke([self] { if (self) self->CallShareAfterDelay(); }, Delay);
}

// The designed pop-up checks the level again itself (listed, enabled, not rated).
void MyAdsManager::CallRateAfterDelay() {
  // Checked when the delay ends and not when the prompt is scheduled, so a player who rated in
  // between is not asked again.
  if (Kit().IsRated()) return;
  if (PopUpType == PopUpTypes::Native) Native_Rate();
  else Kit().ShowDesignedRatePopUp(rateLevel_);
}

void MyAdsManager::CallShareAfterDelay() {
  if (PopUpType == PopUpTypes::Native) Native_Share();
}
