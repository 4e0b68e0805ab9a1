/*
 * Carries out what follows a rewarded video and words the toast texts. A finished video first gets
 * time running and the next video requested, then the reward branch calls the matching KitGame
 * method. Toast messages arrive in English, are matched against known phrases, translated, and
 * written into the panel that PluginManager holds. Much of this works through
 * PluginManager::Instance, which is checked for null before use.
 */
#include "kit/core/BridgeManager_Vantrel.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/Time.h"

#include "kit/core/KitGame.h"
#include "kit/core/PluginManager.h"
#include "kit/core/ToastPopupScript.h"

namespace {

// Serves both as the marker searched for in a message and as the translation key, so it must match
// the callers' wording exactly.
constexpr const char* kCoins = "Coins Added Successfully";
// In this language the translated phrase holds a '0' that marks where the amount goes.
constexpr int kAmountInPhraseLanguage = 13;
constexpr std::array<const char*, 4> kRewardPhrases = {"Keys Added Successfully", "Hoverboards Added Successfully",
                                                       "Wings Added Successfully", "Scorebooster Added Successfully"};

std::string Translate(const std::string& phrase) {
  return KitGame::Current().Translate(phrase);
}

// Takes the amount off the front: "100 Coins Added Successfully" gives "100". Without whitespace,
// find_first_of returns npos and the whole text comes back.
std::string FirstPiece(const std::string& msg) {
  size_t end = msg.find_first_of(" \t\r\n\v\f");
  return msg.substr(0, end);
}

}  // namespace

void BridgeManager_Vantrel::Awake() {
  if (!Instance) Instance = this;
}

void BridgeManager_Vantrel::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

std::string BridgeManager_Vantrel::ToastText(const std::string& msg) {
  if (msg.find(kCoins) != std::string::npos) {
    std::string amount = FirstPiece(msg);
    std::string phrase = Translate(kCoins);
    int language = KitGame::Current().LanguageIndex();
    if (language != kAmountInPhraseLanguage) return amount + " " + phrase;
    std::string out;
    // With amount "250", a phrase "a 0 b" becomes "a 250 b"; other characters are copied as they
    // are.
    for (char c : phrase) out += c == '0' ? amount : std::string(1, c);
    return out;
  }
  for (const char* p : kRewardPhrases)
    if (msg.find(p) != std::string::npos) return FirstPiece(msg) + " " + Translate(p);
  // A whole phrase of the language table ("Internet Not Available") is shown translated; any
  // other text, already translated by its caller, is not a key and comes back unchanged.
  return Translate(msg);
}

void BridgeManager_Vantrel::ToastContent(const std::string& msg) {
  lastToastText_ = ToastText(msg);
  ++toastCount_;
  engine::GameObject* panel = PluginManager::Instance ? PluginManager::Instance->toastPopUp.get() : nullptr;
  if (panel) ToastPopupScript::WriteText(panel, lastToastText_);
}

void BridgeManager_Vantrel::MainThreadOnRewardedFinished(std::optional<RewardType_Vantrel> branch) {
  // Only a full stop is undone; a slowed scale such as 0.5 is left as it is.
  if (engine::Time::timeScale() == 0.0f) engine::Time::SetTimeScale(1.0f);
  PluginManager* pm = PluginManager::Instance.get();
  // The next video is requested before the early return below, so it also happens when there is no
  // branch to pay.
  if (pm) pm->RequestRewardedVideoAd();
  // Revive is only a stand-by value for the log when there is no PluginManager; it does not affect
  // the payout.
  engine::Log::Error("On Rewarded Video Finished:::" + ToString(pm ? pm->RewardPlacement : RewardType_Vantrel::Revive));
  if (!branch) return;
  KitGame& game = KitGame::Current();
  switch (*branch) {
    case RewardType_Vantrel::DoubleReward:
    case RewardType_Vantrel::FreeCashVideo: game.VideoSuccessDoubleReward(); break;
    case RewardType_Vantrel::Coins: game.VideoSuccessWatchAndEarn(); break;
    case RewardType_Vantrel::Unlock: game.VideoSuccessUpgradeUnlock(); break;
    case RewardType_Vantrel::WatchToResume: game.ResumeVideoSuccess(); break;
    case RewardType_Vantrel::LevelClear: game.LevelClearVideoSuccess(); break;
    // Types without a target here, Revive among them, pay nothing in this method.
    default: break;
  }
}

void BridgeManager_Vantrel::OnRewardVideoMiddleClosed() {
  if (PluginManager::Instance) PluginManager::Instance->RequestRewardedVideoAd();
}

void BridgeManager_Vantrel::OnNoRewardedVideoAdsFound() {
  // Without a PluginManager the player gets no message.
  if (PluginManager::Instance) PluginManager::Instance->ShowToast(Translate(kNoVideoToast));
}

void BridgeManager_Vantrel::ShowExitPage() {
  engine::GameObject* canvas = engine::Engine::Get().Find("KitCanvas");
  engine::Transform* page = canvas ? canvas->transform().Find("ExitGamePage") : nullptr;
  // A missing canvas or page only logs a warning, so the call is harmless in scenes without them.
  if (page) page->gameObject()->SetActive(true);
  else engine::Log::Warning("Exit page: no KitCanvas/ExitGamePage in this run");
}
