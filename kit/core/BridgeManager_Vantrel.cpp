#include "kit/core/BridgeManager_Vantrel.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include "kit/core/KitGameHooks.h"
#include "kit/core/PluginManager.h"
#include "kit/core/ToastPopupScript.h"

namespace {

constexpr const char* kCoins = "Coins Added Successfully";
constexpr int kAmountInPhraseLanguage = 13;
constexpr std::array<const char*, 4> kRewardPhrases = {"Keys Added Successfully", "Hoverboards Added Successfully",
                                                       "Wings Added Successfully", "Scorebooster Added Successfully"};

std::string Translate(const std::string& phrase) {
  return KitGameHooks::translate ? KitGameHooks::translate(phrase) : phrase;
}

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
    int language = KitGameHooks::languageIndex ? KitGameHooks::languageIndex() : 0;
    if (language != kAmountInPhraseLanguage) return amount + " " + phrase;
    std::string out;
    for (char c : phrase) out += c == '0' ? amount : std::string(1, c);
    return out;
  }
  for (const char* p : kRewardPhrases)
    if (msg.find(p) != std::string::npos) return FirstPiece(msg) + " " + Translate(p);
  return msg;
}

void BridgeManager_Vantrel::ToastContent(const std::string& msg) {
  lastToastText_ = ToastText(msg);
  engine::GameObject* panel = PluginManager::Instance ? PluginManager::Instance->toastPopUp.get() : nullptr;
  if (panel) ToastPopupScript::WriteText(panel, lastToastText_);
}

namespace {
void Run(const std::function<void()>& hook, const char* what) {
  if (hook) hook();
  else engine::Log::Warning(std::string("reward branch: no ") + what + " in this build; nothing paid");
}
}  // namespace

void BridgeManager_Vantrel::MainThreadOnRewardedFinished(std::optional<RewardType_Vantrel> branch) {
  if (engine::Time::timeScale() == 0.0f) engine::Time::SetTimeScale(1.0f);
  PluginManager* pm = PluginManager::Instance;
  if (pm) pm->RequestRewardedVideoAd();
  engine::Log::Error("On Rewarded Video Finished:::" + ToString(pm ? pm->RewardPlacement : RewardType_Vantrel::Revive));
  if (!branch) return;
  switch (*branch) {
    case RewardType_Vantrel::DoubleReward:
    case RewardType_Vantrel::FreeCashVideo: Run(KitGameHooks::videoSuccessDoubleReward, "double reward"); break;
    case RewardType_Vantrel::Coins: Run(KitGameHooks::videoSuccessWatchAndEarn, "watch-and-earn"); break;
    case RewardType_Vantrel::Unlock: Run(KitGameHooks::videoSuccessUpgradeUnlock, "upgrade unlock"); break;
    case RewardType_Vantrel::WatchToResume: Run(KitGameHooks::resumeVideoSuccess, "level resume"); break;
    case RewardType_Vantrel::LevelClear: Run(KitGameHooks::levelClearVideoSuccess, "level-clear reward"); break;
    default: break;
  }
}

void BridgeManager_Vantrel::OnRewardVideoMiddleClosed() {
  if (PluginManager::Instance) PluginManager::Instance->RequestRewardedVideoAd();
}

void BridgeManager_Vantrel::OnNoRewardedVideoAdsFound() {
  if (PluginManager::Instance) PluginManager::Instance->ShowToast(Translate(kNoVideoToast));
}
