#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/platform/DateTime.h"
#include "game/menu/TruckDetails.h"
#include "game/menu/UiMotion.h"
#include "game/state/eGAMESTATE.h"

namespace engine {
class CanvasGroup;
class Text;
}

// The truck page: shows one of the eight trucks at a time with its figures and lock state. An
// unlocked truck becomes the stored selection as soon as it is shown; a locked one offers its
// price, or, for truck 2, a countdown that unlocks it. Also the page's entry and exit motion.
class TruckSelectionHandler : public engine::Component {
 public:
  // The page while it is enabled.
  static inline engine::Ref<TruckSelectionHandler> Instance;

  // Truck models in truck order; exactly one is active.
  std::vector<engine::Ref<engine::GameObject>> Trucks;
  // The 3D stage the models stand on, shown only with the page.
  engine::Ref<engine::GameObject> obj_TruckStage;
  // The truck shown, 1 to 8.
  int iSelectedTruck = 1;
  engine::Ref<engine::GameObject> obj_Next, obj_Prev;
  std::vector<TruckDetails> _TruckDetails;
  engine::Ref<engine::GameObject> obj_Play, obj_lock, obj_Buy;
  engine::Ref<engine::Text> txt_TruckCost;
  engine::Ref<engine::GameObject> obj_VideoToUnlock;
  engine::Ref<engine::Text> TimerText;
  engine::Ref<engine::GameObject> obj_FbShare;
  engine::Ref<engine::Text> txt_VideoCount, txt_TruckSpeed, txt_TruckCapacity;
  // Seconds left on truck 2's countdown, whether it ticks, its end and the last shown span.
  float targetTimer = 0.0f;
  bool isTimerRunning = false;
  engine::DateTime previousTime;
  int64_t timeSpan = 0;
  // Animated parts.
  engine::Ref<engine::CanvasGroup> canvas_BG;
  UiMotion::Parts obj_ScalingButtons, obj_TopBarMovement;
  engine::Ref<engine::GameObject> obj_Title, obj_TruckDetailsUI, obj_BackBtn, obj_MoreGames, obj_FreeCashBtn;

  // Prefix of the per-truck video counters ("Video_3").
  static inline const std::string kVideoKeyPrefix = "Video_";
  static constexpr int kCountdownTruck = 2;

  void SetSelectedTruck();
  void OnNextClick();
  void OnPrevClick();
  // Buys the shown truck, or opens the coin shop when the coins are short.
  void OnBuy();
  void onBuySuccess();
  void onShareSuccess();
  void OnWatchVideoSuccess();
  void CheckForNextPreviousVisibility();
  // Fixes truck 2's countdown end the first time (now + Vehicle2UnlockTime hours).
  void setDefualtTimerToUnlock();
  void UpdateBGCanvas(float val);
  // "hh:mm:ss" of a span of seconds; whole days are not shown.
  static std::string FormatCountdown(int64_t seconds);
  const TruckDetails* Details(int truck) const;

  void EntryAnimation(eGAMESTATE mState, float _fDelaytime);
  void ExitAnimation();

  void Load(engine::FieldReader& r) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  int TruckCount() const;
  void Unlock(int truck);
  void ShowUnlocked();
  void ShowLocked();
  void StartCountdown();
  void TickCountdown(float dt);
  engine::Co EntrySequence(eGAMESTATE mState, float _fDelaytime);
  engine::Co ExitSequence();
  int sequence_ = 0;
};
