#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

// The controller of the screens over a running level. This holds what the level run needs: the
// current end point, the recreation point set by reset points, the choice between the resume
// offer and the fail screen, and the level-clear popup the truck opens after the last end point.
class InGameUIHandler : public engine::Component {
 public:
  void Load(engine::FieldReader& r) override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  // The in-game screens while they are enabled.
  static InGameUIHandler* Instance();

  // The end point now being driven to.
  void SetEndPoint(engine::Transform* _EdPt);
  // The truck stopped after a fail: offer a resume while some are left (always after a time-out,
  // otherwise only once a recreation point is known), else show the fail screen.
  void CheckForResumePoint(bool isTimer);
  void ShowResumePoint(float _delayTime);
  void ShowLevelFail(float _delayTime);
  // The offer's text for a position resume: straight-line units x 0.01 as "00.00 KM".
  static std::string DistanceText(float units);

  engine::Ref<engine::GameObject> trans_RecreationPoint;
  engine::Ref<engine::GameObject> trans_Truck;
  engine::Ref<engine::GameObject> _stPt;
  engine::Ref<engine::GameObject> _edPt;
  engine::Ref<engine::GameObject> obj_LevelFail;
  engine::Ref<engine::GameObject> obj_LevelComplete;
  engine::Ref<engine::GameObject> obj_Pause;
  engine::Ref<engine::GameObject> obj_Resume;
  engine::Ref<engine::GameObject> Obj_LevelClearPopup;
  int isResumed = 3;
  engine::Ref<engine::Text> txt_ResumeDescrption;
  std::string resumeDescription;  // what txt_ResumeDescrption shows
  bool isTimerResume = false;

 private:
  engine::Co ShowResumePointSequence(float delay);
  engine::Co ShowLevelFailSequence(float delay);

  static inline engine::Ref<InGameUIHandler> instance_;
};
