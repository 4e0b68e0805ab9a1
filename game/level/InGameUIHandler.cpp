#include "game/level/InGameUIHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/Tweens.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/MiniMap.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/FollowCamera.h"
#include "game/bridge/ExternalInterfaceHandler.h"
#include "game/bridge/MyAdsManager.h"
#include "game/level/GameTimerHandler.h"
#include "game/level/InGameVideo.h"
#include "game/level/LevelCompleteAnimationHandler.h"
#include "game/level/LevelManager.h"
#include "game/level/TruckController.h"
#include "game/menu/LanguageHandler.h"
#include "game/menu/SoundToggle.h"
#include "game/menu/SoundsHandler.h"
#include "game/state/StaticVariables.h"
#include "kit/core/NativeShare.h"

using engine::Log;
using S = eGAMESTATE;
using B = eBUTTON_CALL_STATE;

namespace {

constexpr const char* kMenuScene = "MenuScene";
constexpr const char* kLoadingScene = "LoadingPage";

ExternalInterfaceHandler& Interface() { return *ExternalInterfaceHandler::Instance; }
ServiceKit& Kit() { return ServiceKit::Current(); }

// A button that only passes its request to the interface.
std::function<void()> Call(B state) {
  return [state] { Interface().OnExternalCallFromGame(state); };
}

}  // namespace

void InGameUIHandler::Load(engine::FieldReader& r) {
  obj_LevelFail = r.Object("obj_LevelFail");
  obj_LevelComplete = r.Object("obj_LevelComplete");
  obj_Pause = r.Object("obj_Pause");
  obj_Resume = r.Object("obj_Resume");
  Obj_LevelClearPopup = r.Object("Obj_LevelClearPopup");
  obj_InGame = r.Object("obj_InGame");
  obj_Rate = r.Object("obj_Rate");
  obj_Share = r.Object("obj_Share");
  obj_2ndvehicleUnlockPopup = r.Object("obj_2ndvehicleUnlockPopup");
  txt_RateDes = r.Get<engine::Text>("txt_RateDes");
  txt_ShareDes = r.Get<engine::Text>("txt_ShareDes");
  isResumed = r.Int("isResumed", isResumed);
  txt_ResumeDescrption = r.Get<engine::Text>("txt_ResumeDescrption");
  timerResumeText = r.String("timerResumeText", timerResumeText);
  obj_AccIns = r.Object("obj_AccIns");
  obj_BreakIns = r.Object("obj_BreakIns");
  obj_LeftIns = r.Object("obj_LeftIns");
  obj_RightIns = r.Object("obj_RightIns");
  obj_TimerIns = r.Object("obj_TimerIns");
}

void InGameUIHandler::Awake() {
  transitions_ = gameObject()->AddComponent<InGameScreenTransitions>();
  transitions_->resume = obj_Resume;
  transitions_->pause = obj_Pause;
  transitions_->levelFail = obj_LevelFail;
  transitions_->levelComplete = obj_LevelComplete;
  transitions_->secondTruckPopup = obj_2ndvehicleUnlockPopup;
  transitions_->ratePopup = obj_Rate;
  transitions_->sharePopup = obj_Share;
  transitions_->rateText = txt_RateDes;
  transitions_->shareText = txt_ShareDes;
  BuildButtons();
  MakeVideoCallbacks();
}

void InGameUIHandler::OnEnable() {
  Instance = this;
  SoundsHandler::ApplyStoredSoundStatus();
}

void InGameUIHandler::OnDisable() {
  if (Instance == this) Instance = nullptr;
}

void InGameUIHandler::Start() {
  if (SoundsHandler::Instance) SoundsHandler::Instance->OnChangeBGSound(eBGSoundSource::GamePlay);
  StaticVariables::b_isShowLevelSelection = false;
  StaticVariables::b_isShowCharacterSelection = false;
  trans_RecreationPoint = nullptr;
  trans_Truck = engine::Engine::Get().FindWithTag("Player");
  _stPt = engine::Engine::Get().Find("StPt");
  // The level's ad moment: the facade reports the page, preloads the interstitial and shows the
  // in-game banner.
  Interface().OnAdsRelatedCalls(eADS_STATE::GamePlay, StaticVariables::iSelectedLevel);
  checkForSoundButtons();
  if (!engine::Preferences::Instance().HasKey(kInstructionsKey)) ShowInstruction();
}

// The desktop's back key (Escape). While driving it opens the pause page and on the pause page
// it resumes, exactly as the page's buttons do; on the other screens it does nothing, since each
// has its own ways on. It is always taken here: leaving the game is asked on the main menu, not
// in the middle of a level.
bool InGameUIHandler::OnBackKey() {
  if (StaticVariables::mGameState == S::GamePlay) OnButtonClick("Pause");
  else if (StaticVariables::mGameState == S::Pause) OnButtonClick("Resume");
  return true;
}

// The state stays GamePlay from a fail until the offer's or fail screen's entry ends, so the
// state alone cannot tell that the level is ending.
bool InGameUIHandler::LevelEnding() const {
  TruckController* truck = TruckController::Instance.get();
  if (truck && truck->stopped()) return true;
  for (const auto* screen : {&obj_Resume, &obj_LevelFail, &obj_LevelComplete, &Obj_LevelClearPopup})
    if (engine::GameObject* o = screen->get(); o && o->activeSelf()) return true;
  return false;
}

void InGameUIHandler::SetEndPoint(engine::Transform* _EdPt) {
  _edPt = _EdPt ? _EdPt->gameObject() : nullptr;
  // The mini-map points at the end point being driven to.
  if (auto* map = engine::Engine::Get().FindObjectOfType<engine::MiniMap>(true)) map->SetGoal(_EdPt);
}

// ---- Buttons ----

void InGameUIHandler::OnButtonClick(const std::string& _btnName) {
  if (SoundsHandler::Instance) SoundsHandler::Instance->OnPlayEffect(eEffectSoundSource::Button);
  auto it = buttons_.find({StaticVariables::mGameState, _btnName});
  if (it == buttons_.end()) return;
  Action action = it->second;  // the action may start sequences that outlive this call
  action();
}

void InGameUIHandler::Later(void (InGameUIHandler::*fn)()) {
  Invoke([this, fn] { (this->*fn)(); }, kLeaveDelay);
}

InGameUIHandler::Action InGameUIHandler::Leaving(void (InGameUIHandler::*fn)()) {
  return [this, fn] {
    StaticVariables::mGameState = S::None;
    Later(fn);
  };
}

void InGameUIHandler::BuildButtons() {
  buttons_[{S::GamePlay, "Pause"}] = [this] {
    if (LevelEnding()) return;  // a pause page would resume the truck after a paid result
    StaticVariables::mGameState = S::None;
    ShowPause(0.0f);
  };
  // The chase and the top view, also on the C key (FollowCamera).
  buttons_[{S::GamePlay, "TopView"}] = [] {
    LevelManager* manager = LevelManager::Instance.get();
    if (engine::FollowCamera* cam = manager ? manager->scr_Camera.get() : nullptr) cam->ToggleView();
  };
  BuildPauseButtons();
  BuildLevelEndButtons();
  BuildLevelCompleteButtons();
  buttons_[{S::RetriveLevel, "ResumeVideo"}] = [this] { InGameVideo::Show(resume_, B::ResumeVideoAds); };
  buttons_[{S::RetriveLevel, "ResumeCancel"}] = [this] {
    Kit().HideBanner(ServiceKit::kMiniBanner);
    StaticVariables::mGameState = S::None;
    ShowLevelFail(0.0f);
  };
}

void InGameUIHandler::BuildPauseButtons() {
  buttons_[{S::Pause, "Resume"}] = [this] {
    StaticVariables::mGameState = S::None;
    ClosePausePage();
  };
  for (auto [name, fn] : {std::pair{"Retry", &InGameUIHandler::OnRetryClick}, std::pair{"Back", &InGameUIHandler::OnMenuClick}}) {
    buttons_[{S::Pause, name}] = [leave = Leaving(fn)] {
      Kit().ShowPauseToHomeInterstitalAd();
      leave();
    };
  }
  buttons_[{S::Pause, "Sounds"}] = [this] {
    if (auto* toggle = gameObject()->GetComponent<SoundToggle>()) toggle->Toggle();
  };
  buttons_[{S::Pause, "FreeCash"}] = Call(B::CoinVideoAds);
  buttons_[{S::Pause, "MoreGames"}] = Call(B::MoreGames);
}

// The buttons the fail and complete screens share, and the fail screen's own.
void InGameUIHandler::BuildLevelEndButtons() {
  for (S state : {S::LevelFail, S::LevelComplete}) {
    buttons_[{state, "Retry"}] = Leaving(&InGameUIHandler::OnRetryClick);
    buttons_[{state, "Back"}] = Leaving(&InGameUIHandler::OnMenuClick);
    buttons_[{state, "FreeCash"}] = [this] { InGameVideo::Show(watchAndEarn_, B::ShopVideoAds); };
  }
  // The interface opens the store listing itself: one page per tap.
  buttons_[{S::LevelFail, "MoreGames"}] = Call(B::MoreGames);
}

void InGameUIHandler::BuildLevelCompleteButtons() {
  // Every way on from the complete screen and its popups leaves the level.
  Action leaveForLevels = Leaving(&InGameUIHandler::OnLoadNextScene);
  buttons_[{S::LevelComplete, "Next"}] = Leaving(&InGameUIHandler::OnNextClick);
  buttons_[{S::LevelComplete, "2X"}] = [this] { InGameVideo::Show(doubleReward_, B::RewardVideoAds); };
  buttons_[{S::LevelComplete, "MoreGames"}] = Call(B::MoreGames);
  buttons_[{S::LevelComplete, "Like"}] = Call(B::FBLike);
  buttons_[{S::LevelComplete, "WhatsApp"}] = Call(B::WhatsAppShare);
  buttons_[{S::LevelComplete, "Share"}] = [] { Kit().NativeShare(::NativeShare::FACEBOOK); };
  buttons_[{S::LevelComplete, "NativeShare"}] = [] { Kit().NativeShare(::NativeShare::COMMON); };
  buttons_[{S::LevelComplete, "RateYes"}] = [leaveForLevels] {
    Interface().OnExternalCallFromGame(B::Rate);
    leaveForLevels();
  };
  buttons_[{S::LevelComplete, "RateNo"}] = leaveForLevels;
  buttons_[{S::LevelComplete, "ShareYes"}] = [leaveForLevels] {
    Interface().OnExternalCallFromGame(B::FBShare);
    leaveForLevels();
  };
  buttons_[{S::LevelComplete, "ShareNo"}] = leaveForLevels;
  buttons_[{S::LevelComplete, "T2ndVehicleClaimed"}] = [leaveForLevels] {
    StaticVariables::UnlockVehicle(2);
    StaticVariables::T2ndVehicleClaimed = true;
    leaveForLevels();
  };
}

// Each callback hears the kit at most once per video and does nothing once the screens are gone.
void InGameUIHandler::MakeVideoCallbacks() {
  engine::Ref<InGameUIHandler> self(this);
  watchAndEarn_ = [self](bool rewarded) {
    if (rewarded && self && MyAdsManager::myScript) MyAdsManager::myScript->VideoSucces_WatchandEarn();
  };
  doubleReward_ = [self](bool rewarded) {
    if (rewarded && self && LevelCompleteAnimationHandler::instance) LevelCompleteAnimationHandler::instance->OnDoubleRewards();
  };
  resume_ = [self](bool rewarded) {
    if (rewarded && self) self->OnWatchVideoSuccess();
  };
}

// ---- Fail and resume ----

std::string InGameUIHandler::DistanceText(float metres) {
  return std::to_string(static_cast<long>(std::lround(std::max(0.0f, metres)))) + " m";
}

void InGameUIHandler::CheckForResumePoint(bool isTimer) {
  if ((trans_RecreationPoint.get() || isTimer) && isResumed > 0) {
    isResumed -= 1;
    isTimerResume = isTimer;
    if (isTimer) {
      resumeDescription = LanguageHandler::Format(timerResumeText, {std::to_string(kTimerResumeSeconds)});
    } else {
      engine::GameObject* end = _edPt.get();
      float d = end ? glm::distance(end->transform().position(), trans_RecreationPoint->transform().position()) : 0.0f;
      resumeDescription = DistanceText(d);
    }
    if (engine::Text* t = txt_ResumeDescrption.get()) t->text = resumeDescription;
    ShowResumePoint(0.0f);
    return;
  }
  ShowLevelFail(0.0f);
}

// The kit may report a video after its screen moved on (a second outcome, a late callback, a
// declined offer under the fail screen); only the offer that is still waiting is taken up.
void InGameUIHandler::OnWatchVideoSuccess() {
  engine::GameObject* offer = obj_Resume.get();
  if (StaticVariables::mGameState != S::RetriveLevel || !offer || !offer->activeSelf()) {
    Log::Warning("resume video success without a resume offer on screen: ignored");
    return;
  }
  CloseResumePoint(0.25f);
  TruckController* truck = TruckController::Instance.get();
  GameTimerHandler* timer = GameTimerHandler::Instance.get();
  if (isTimerResume) {
    if (truck) truck->CallForResume();
    if (timer) timer->UpdateTime(kTimerResumeSeconds);
  } else if (truck) {
    truck->OnVideoResetPos();
  }
  // The countdown runs again after every resume. A time-out during the offer's entry (a hazard
  // with little time left) was not reported, as the truck was already stopped; it now counts in
  // the first frame of driving.
  if (timer) timer->SetTimerUpdateValues(true);
  StaticVariables::mGameState = S::GamePlay;
}

// ---- Leaving the level ----

// The in-game banner belongs to the level: it goes when the level is left.
void InGameUIHandler::LeaveTo(bool levelPage, bool truckPage) {
  Kit().HideBanner(ServiceKit::kMiniBanner);
  if (levelPage) StaticVariables::b_isShowLevelSelection = true;
  if (truckPage) StaticVariables::b_isShowCharacterSelection = true;
  StaticVariables::sSceneToBeLoaded = kMenuScene;
  engine::Engine::Get().scenes().LoadScene(kLoadingScene);
}

void InGameUIHandler::OnRetryClick() { LeaveTo(false, true); }
void InGameUIHandler::OnLoadNextScene() { LeaveTo(true, false); }
void InGameUIHandler::OnMenuClick() { LeaveTo(false, false); }

void InGameUIHandler::OnNextClick() {
  if (!transitions_->ShowNextPopup()) OnLoadNextScene();
}

// ---- Sound and instructions ----

void InGameUIHandler::checkForSoundButtons() {
  if (auto* toggle = gameObject()->GetComponent<SoundToggle>()) toggle->Refresh();
}

void InGameUIHandler::ShowInstruction() {
  isInsAvaliable = true;
  for (engine::GameObject* o : {obj_AccIns.get(), obj_BreakIns.get(), obj_LeftIns.get(), obj_RightIns.get(), obj_TimerIns.get()})
    if (o) o->SetActive(true);
  ChangeAlphaForIns(1.0f);
  engine::Ref<InGameUIHandler> self(this);
  engine::Tweens::Value(gameObject(), 1.0f, 0.0f, kInstructionFade, [self](float v) {
    if (self) self->ChangeAlphaForIns(v);
  })
      .SetDelay(kInstructionHold)
      .SetEase(engine::Ease::Linear);
}

void InGameUIHandler::ChangeAlphaForIns(float Val) {
  for (engine::GameObject* o : {obj_AccIns.get(), obj_BreakIns.get(), obj_LeftIns.get(), obj_RightIns.get(), obj_TimerIns.get()})
    if (auto* group = o ? o->GetComponent<engine::CanvasGroup>() : nullptr) group->alpha = Val;
  if (Val <= kInstructionDone && isInsAvaliable) {
    isInsAvaliable = false;
    engine::Preferences::Instance().SetInt(kInstructionsKey, 1);
  }
}
