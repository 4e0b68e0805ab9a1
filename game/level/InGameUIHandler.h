#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "game/bridge/ServiceKit.h"
#include "game/bridge/eBUTTON_CALL_STATE.h"
#include "game/level/InGameScreenTransitions.h"
#include "game/state/eGAMESTATE.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The controller of every screen over a running level: the first-play instructions, the pause
// page, the resume offer after a fail, the hand-over to the fail and complete screens, and
// leaving the level through the loading scene. Every in-game button reports its name here and
// acts only in the state of the screen that owns it; a press in any other state (transitions
// run in None) only plays the click.
class InGameUIHandler : public engine::Component, public engine::ButtonClickHandler {
 public:
  void Load(engine::FieldReader& r) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  // The in-game screens while they are enabled.
  static inline engine::Ref<InGameUIHandler> Instance;

  // Entry point of every in-game button.
  void OnButtonClick(const std::string& _btnName) override;
  // The back key in the level: pause while driving, resume from the pause page. True: taken.
  bool OnBackKey();
  // A fail or a completion is under way (a result screen, the offer or the clear popup is up,
  // or the truck stopped for a fail whose screen is still coming).
  bool LevelEnding() const;
  // The truck stopped after a fail: offer a resume while some are left (always after a time-out,
  // otherwise only once a recreation point is known), else show the fail screen.
  void CheckForResumePoint(bool isTimer);
  // The resume video was watched: back to driving, with 30 s after a time-out or at the
  // recreation point otherwise. Does nothing unless the resume offer is on screen.
  void OnWatchVideoSuccess();
  // The end point now being driven to.
  void SetEndPoint(engine::Transform* _EdPt);

  // The hand-overs and pages (InGameScreenTransitions); each waits its delay (at least one
  // frame) first.
  void ShowLevelComplete() { ShowLevelComplete(0.0f); }
  void ShowLevelComplete(float _delayTime) { transitions_->ShowLevelComplete(_delayTime); }
  void ShowLevelFail(float _delayTime) { transitions_->ShowLevelFail(_delayTime); }
  void ShowPause(float _delayTime) { transitions_->ShowPause(_delayTime); }
  void ClosePausePage() { transitions_->ClosePausePage(); }
  void ShowResumePoint(float _delayTime) { transitions_->ShowResumePoint(_delayTime); }
  void CloseResumePoint(float _delayTime) { transitions_->CloseResumePoint(_delayTime); }

  // Leaving the level through the loading scene: truck page, level page (after one popup when
  // this level has one: the second truck's claim, the rate or the share popup), level page,
  // main page.
  void OnRetryClick();
  void OnNextClick();
  void OnLoadNextScene();
  void OnMenuClick();

  // The pause page's sound label and icon from the stored status.
  void checkForSoundButtons();
  // Shows the five control overlays and fades them out; the fade's end stores "INS_SHOW".
  void ShowInstruction();
  void ChangeAlphaForIns(float Val);

  // A distance as the player reads it, here and on the HUD: whole metres, "215 m".
  static std::string DistanceText(float metres);

  static inline const std::string kInstructionsKey = "INS_SHOW";
  static constexpr int kResumesPerLevel = 3;
  static constexpr int kTimerResumeSeconds = 30;
  static constexpr float kLeaveDelay = 0.1f;
  static constexpr float kResumeAfterPause = InGameScreenTransitions::kResumeAfterPause;
  static constexpr float kInstructionHold = 1.0f;
  static constexpr float kInstructionFade = 4.0f;
  static constexpr float kInstructionDone = 0.05f;

  engine::Ref<engine::GameObject> trans_RecreationPoint;
  engine::Ref<engine::GameObject> trans_Truck;
  engine::Ref<engine::GameObject> _stPt;
  engine::Ref<engine::GameObject> _edPt;
  engine::Ref<engine::GameObject> obj_LevelFail;
  engine::Ref<engine::GameObject> obj_LevelComplete;
  engine::Ref<engine::GameObject> obj_Pause;
  engine::Ref<engine::GameObject> obj_Resume;
  engine::Ref<engine::GameObject> Obj_LevelClearPopup;
  engine::Ref<engine::GameObject> obj_InGame;
  engine::Ref<engine::GameObject> obj_Rate;
  engine::Ref<engine::GameObject> obj_Share;
  engine::Ref<engine::GameObject> obj_2ndvehicleUnlockPopup;
  engine::Ref<engine::Text> txt_RateDes;
  engine::Ref<engine::Text> txt_ShareDes;
  int isResumed = kResumesPerLevel;
  engine::Ref<engine::Text> txt_ResumeDescrption;
  std::string resumeDescription;  // what txt_ResumeDescrption shows
  // The offer's text after a time-out, "{0}" standing for kTimerResumeSeconds.
  std::string timerResumeText;
  bool isTimerResume = false;
  engine::Ref<engine::GameObject> obj_AccIns;
  engine::Ref<engine::GameObject> obj_BreakIns;
  engine::Ref<engine::GameObject> obj_LeftIns;
  engine::Ref<engine::GameObject> obj_RightIns;
  engine::Ref<engine::GameObject> obj_TimerIns;
  bool isInsAvaliable = false;

 private:
  using Action = std::function<void()>;
  void BuildButtons();
  void BuildPauseButtons();
  void BuildLevelEndButtons();
  void BuildLevelCompleteButtons();
  void MakeVideoCallbacks();
  // Runs `fn` kLeaveDelay after the press.
  void Later(void (InGameUIHandler::*fn)());
  // A button that sets the state to None and runs `fn` later.
  Action Leaving(void (InGameUIHandler::*fn)());
  void LeaveTo(bool levelPage, bool truckPage);

  // Made in Awake.
  engine::Ref<InGameScreenTransitions> transitions_;
  std::map<std::pair<eGAMESTATE, std::string>, Action> buttons_;
  // The three rewarded-video callbacks, made once and reused.
  ServiceKit::RewardVideoCallback watchAndEarn_, doubleReward_, resume_;
};
