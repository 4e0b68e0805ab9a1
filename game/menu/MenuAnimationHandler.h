#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/menu/UiMotion.h"

// The main menu page's entry and exit: the camera sinks, the title drops in, the play button
// slides in, then the top bar and the round buttons one by one; only then is the state Menu, so
// the page's buttons stay inert while it moves. The sequences run on this component and stop
// when the page is deactivated.
class MenuAnimationHandler : public engine::Component {
 public:
  // The menu's 3D camera (optional).
  engine::Ref<engine::GameObject> obj_Camera;
  engine::Ref<engine::GameObject> obj_Title;
  engine::Ref<engine::GameObject> obj_Play;
  UiMotion::Parts obj_ScalingButtons;
  UiMotion::Parts obj_TopBarMovement;

  // Layout values the motion moves from and to.
  static constexpr float kCameraStartY = 33.0f;
  static constexpr float kCameraEndY = 28.76f;
  static constexpr float kCameraSeconds = 1.5f;
  static constexpr float kTitleStartY = 500.0f;
  static constexpr float kTitleEndY = 50.0f;
  static constexpr float kTitleSeconds = 0.5f;
  static constexpr glm::vec2 kPlayStart{300.0f, -83.0f};
  static constexpr float kPlaySlide = -376.0f;

  // Resets every part, waits _fDelaytime, brings the parts in, then sets the state to Menu.
  // A new entry replaces one still running.
  void EntryAnimation(float _fDelaytime);
  // Scales the buttons, slides the play button out, then deactivates the page.
  void ExitAnimation();
  // Seconds from the start of an entry (after its delay) to the state change.
  float EntrySeconds() const;

  void Load(engine::FieldReader& r) override;

 private:
  void ResetParts();
  engine::Co EntrySequence(float _fDelaytime);
  engine::Co ExitSequence();
  int sequence_ = 0;
};
