#include "game/level/InGameUIHandler.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/ui/MiniMap.h"
#include "engine/ui/Text.h"
#include "game/state/StaticVariables.h"

void InGameUIHandler::Load(engine::FieldReader& r) {
  obj_LevelFail = r.Object("obj_LevelFail");
  obj_LevelComplete = r.Object("obj_LevelComplete");
  obj_Pause = r.Object("obj_Pause");
  obj_Resume = r.Object("obj_Resume");
  Obj_LevelClearPopup = r.Object("Obj_LevelClearPopup");
  txt_ResumeDescrption = r.Get<engine::Text>("txt_ResumeDescrption");
  isResumed = r.Int("isResumed", isResumed);
}

InGameUIHandler* InGameUIHandler::Instance() { return instance_.get(); }

void InGameUIHandler::OnEnable() { instance_ = this; }

void InGameUIHandler::OnDisable() {
  if (instance_.get() == this) instance_ = nullptr;
}

void InGameUIHandler::Start() {
  trans_RecreationPoint = nullptr;
  trans_Truck = engine::Engine::Get().FindWithTag("Player");
  _stPt = engine::Engine::Get().Find("StPt");
}

void InGameUIHandler::SetEndPoint(engine::Transform* _EdPt) {
  _edPt = _EdPt ? _EdPt->gameObject() : nullptr;
  // The mini-map points at the end point being driven to.
  if (auto* map = engine::Engine::Get().FindObjectOfType<engine::MiniMap>(true)) map->SetGoal(_EdPt);
}

std::string InGameUIHandler::DistanceText(float units) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%05.2f KM", static_cast<double>(units) * 0.01);
  return buf;
}

void InGameUIHandler::CheckForResumePoint(bool isTimer) {
  if ((trans_RecreationPoint.get() || isTimer) && isResumed > 0) {
    isResumed -= 1;
    isTimerResume = isTimer;
    if (isTimer) {
      resumeDescription = "Get extra 30secs";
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

void InGameUIHandler::ShowResumePoint(float _delayTime) { StartCoroutine(ShowResumePointSequence(_delayTime)); }
void InGameUIHandler::ShowLevelFail(float _delayTime) { StartCoroutine(ShowLevelFailSequence(_delayTime)); }

// Until the page animators exist the state changes as soon as the page is shown.
engine::Co InGameUIHandler::ShowResumePointSequence(float delay) {
  co_await engine::WaitForSeconds(delay);
  if (engine::GameObject* page = obj_Resume.get()) page->SetActive(true);
  StaticVariables::mGameState = eGAMESTATE::RetriveLevel;
}

engine::Co InGameUIHandler::ShowLevelFailSequence(float delay) {
  co_await engine::WaitForSeconds(delay);
  if (engine::GameObject* page = obj_LevelFail.get()) page->SetActive(true);
  StaticVariables::mGameState = eGAMESTATE::LevelFail;
}
