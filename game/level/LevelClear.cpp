/*
 * Offers a rewarded video at level clear and moves on to the level-complete screen whether it is
 * taken or refused. Button names arrive in OnButtonClick; the video's result returns through the
 * callback built in Awake, while a refusal goes straight on. Both paths end in Close, and the
 * popup's active state is what lets a path run once.
 */
#include "game/level/LevelClear.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/bridge/MyAdsManager.h"
#include "game/level/InGameUIHandler.h"
#include "game/level/InGameVideo.h"
#include "game/menu/SoundsHandler.h"
#include "game/state/StaticVariables.h"

void LevelClear::Awake() {
  Instance = this;
  // Captures nothing and looks the popup up through Instance when the video ends, so a popup
  // destroyed meanwhile is found as null instead of through a dangling `this`.
  videoDone_ = [](bool rewarded) {
    if (!rewarded) return;
    if (LevelClear* popup = LevelClear::Instance.get()) popup->PlayVideoSuccess();
    if (InGameUIHandler* ui = InGameUIHandler::Instance.get())
      if (engine::GameObject* offer = ui->obj_Resume.get()) offer->SetActive(false);
  };
}

void LevelClear::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void LevelClear::OnButtonClick(const std::string& _btnName) {
  if (SoundsHandler::Instance) SoundsHandler::Instance->OnPlayEffect(eEffectSoundSource::Button);
  if (_btnName == "PlayVideo") PlayVideo();
  else if (_btnName == "NoThanks") NoThanks();
}

void LevelClear::PlayVideo() { InGameVideo::Show(videoDone_, eBUTTON_CALL_STATE::RewardVideoAds); }

void LevelClear::PlayVideoSuccess() {
  if (!gameObject()->activeInHierarchy()) {
    engine::Log::Warning("level-clear video success without the popup on screen: ignored");
    return;
  }
  if (MyAdsManager* facade = MyAdsManager::myScript.get()) facade->Add_Coins(kVideoCoins, true);
  else StaticVariables::iTotalCoins += kVideoCoins;
  Close();
}

void LevelClear::NoThanks() {
  if (!gameObject()->activeInHierarchy()) return;
  Close();
}

void LevelClear::Close() {
  ServiceKit::Current().SetReachedPage(kPage);
  if (InGameUIHandler* ui = InGameUIHandler::Instance.get()) ui->ShowLevelComplete(0.0f);
  else engine::Log::Error("level-clear popup without the in-game screens: no level-complete screen");
  gameObject()->SetActive(false);
}
