#include "kit/core/BridgeManager_Vantrel.h"

#include <array>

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
