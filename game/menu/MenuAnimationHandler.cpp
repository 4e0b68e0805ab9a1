/*
 * Moves the main menu's parts in and out with coroutines that start tweens and then wait for their
 * length. Entry and exit share sequence_, so a new call stops whichever is running; an exit during
 * an entry therefore also cancels the switch to the Menu state. The tweens run apart from the
 * coroutines, which is why ResetParts stops them separately before placing anything.
 */
#include "game/menu/MenuAnimationHandler.h"

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tweens.h"
#include "game/state/StaticVariables.h"

using engine::Ease;

namespace {

UiMotion::Parts PartsOf(const std::vector<engine::GameObject*>& objects) { return {objects.begin(), objects.end()}; }

}  // namespace

void MenuAnimationHandler::Load(engine::FieldReader& r) {
  obj_Camera = r.Object("obj_Camera");
  obj_Title = r.Object("obj_Title");
  obj_Play = r.Object("obj_Play");
  obj_ScalingButtons = PartsOf(r.Objects("obj_ScalingButtons"));
  obj_TopBarMovement = PartsOf(r.Objects("obj_TopBarMovement"));
}

float MenuAnimationHandler::EntrySeconds() const {
  // Mirrors EntrySequence, which skips both the camera move and its wait when there is no camera.
  // Keep the two in step: without a camera the title starts 1.5 seconds sooner.
  float camera = obj_Camera ? kCameraSeconds : 0.0f;
  float items = static_cast<float>(obj_TopBarMovement.size() + obj_ScalingButtons.size());
  return camera + kTitleSeconds + UiMotion::kSlideSeconds + items * UiMotion::kStagger;
}

void MenuAnimationHandler::EntryAnimation(float _fDelaytime) {
  StopCoroutine(sequence_);
  sequence_ = StartCoroutine(EntrySequence(_fDelaytime));
}

void MenuAnimationHandler::ExitAnimation() {
  StopCoroutine(sequence_);
  sequence_ = StartCoroutine(ExitSequence());
}

void MenuAnimationHandler::ResetParts() {
  if (engine::GameObject* cam = obj_Camera.get()) {
    // Stopped before the new position is set, or a camera move left from an earlier entry would
    // pull it away again.
    UiMotion::StopTweens(cam);
    glm::vec3 p = cam->transform().position();
    cam->transform().SetPosition({p.x, kCameraStartY, p.z});
  }
  UiMotion::StopTweens(obj_Title.get());
  UiMotion::SetAnchoredY(obj_Title.get(), kTitleStartY);
  UiMotion::StopTweens(obj_Play.get());
  UiMotion::SetAnchored(obj_Play.get(), kPlayStart);
  UiMotion::ResetTopBarAndButtons(obj_TopBarMovement, obj_ScalingButtons);
}

engine::Co MenuAnimationHandler::EntrySequence(float _fDelaytime) {
  // Runs before the delay, so the parts wait at their start places instead of showing where they
  // last stood.
  ResetParts();
  co_await engine::WaitForSeconds(_fDelaytime);
  if (engine::GameObject* cam = obj_Camera.get()) {
    // Only the height changes, from 33 to 28.76; x and z stay as the scene has them.
    glm::vec3 p = cam->transform().position();
    engine::Tweens::Move(cam, {p.x, kCameraEndY, p.z}, kCameraSeconds).SetEase(Ease::EaseInOutQuad);
    co_await engine::WaitForSeconds(kCameraSeconds);
  }
  UiMotion::MoveLocalY(obj_Title.get(), kTitleEndY, kTitleSeconds, Ease::EaseOutSine);
  co_await engine::WaitForSeconds(kTitleSeconds);
  UiMotion::SlideLocalX(obj_Play.get(), kPlaySlide, UiMotion::kSlideSeconds, Ease::EaseOutCubic);
  co_await engine::WaitForSeconds(UiMotion::kSlideSeconds);
  co_await UiMotion::SlideInTopBar(&obj_TopBarMovement);
  co_await UiMotion::ScaleInButtons(&obj_ScalingButtons);
  StaticVariables::mGameState = eGAMESTATE::Menu;
}

engine::Co MenuAnimationHandler::ExitSequence() {
  for (const auto& button : obj_ScalingButtons) {
    UiMotion::ScaleTo(button.get(), 1.0f, 0.1f, Ease::EaseOutBack);
    // Shorter than the 0.1 second scaling, so neighbouring buttons overlap; four buttons take 0.2
    // seconds before the play button moves.
    co_await engine::WaitForSeconds(0.05f);
  }
  UiMotion::SlideLocalX(obj_Play.get(), -kPlaySlide, 0.15f, Ease::EaseOutCubic);
  co_await engine::WaitForSeconds(0.1f);
  // Comes last because deactivating the page stops the coroutines that run on it.
  gameObject()->SetActive(false);
}
