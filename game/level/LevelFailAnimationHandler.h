#pragma once
#include <string>

#include "game/level/ResultScreen.h"
#include "game/level/TruckController.h"

// The level-fail screen: credits min(750, trunc(driving time x 2) + level x 50) coins when it
// opens, counts them up while its parts arrive, reports the level-fail ad moment, and only then
// sets the state.
class LevelFailAnimationHandler : public ResultScreen {
 public:
  void Load(engine::FieldReader& r) override;
  void Awake() override;
  void OnDestroy() override;

  // The screen while it exists (probes, tests).
  static inline engine::Ref<LevelFailAnimationHandler> Instance;

  // The entry sequence; mState is set at its end. A new entry replaces one still running.
  void EntryAnimation(eGAMESTATE mState, float _fDelaytime);
  // Seconds from the start of an entry (after its delay) to the state change.
  float EntrySeconds() const;

  // The language key of the line that says why the level failed; empty for no known reason.
  static std::string FailReasonKey(TruckController::FailReason reason);

  // Why the level failed, in the player's language; may be absent.
  engine::Ref<engine::Text> txt_FailReason;

  static constexpr float kCountSeconds = 1.5f;
  static constexpr float kAfterCount = 1.0f;

 private:
  engine::Co EntrySequence(eGAMESTATE mState, float _fDelaytime);
  void ShowFailReason();
};
