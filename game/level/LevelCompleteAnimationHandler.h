#pragma once
#include "game/level/ResultScreen.h"

// The level-complete screen: credits min(2000, trunc(driving time x 5) + level x 150) coins when
// it opens, counts them up while its parts arrive, checks the achievements, submits the coin
// balance as the leaderboard score, reports the level-complete ad moment, and only then sets the
// state. Its "2X" video doubles the reward.
class LevelCompleteAnimationHandler : public ResultScreen {
 public:
  void Load(engine::FieldReader& r) override;
  void Start() override;
  void OnDestroy() override;

  // The screen once it has started; null when it died.
  static inline engine::Ref<LevelCompleteAnimationHandler> instance;

  // The entry sequence; mState is set at its end. A new entry replaces one still running.
  void EntryAnimation(eGAMESTATE mState, float _fDelaytime);
  // The "2X" video was watched: the second share is credited and counted up; a reward is
  // doubled once per opening.
  void OnDoubleRewards();
  // Seconds from the start of an entry (after its delay) to the state change, for the parts
  // this screen has.
  float EntrySeconds() const;

  engine::Ref<engine::GameObject> obj_NextBtn;
  engine::Ref<engine::GameObject> obj_2XBtn;

  static constexpr float kAfterFade = 0.25f;
  static constexpr float kCountSeconds = 0.5f;
  static constexpr float kAfterCount = 0.35f;
  // Seconds from the screen's ad moment to the rate prompt's check.
  static constexpr float kRatePromptDelay = 1.0f;

 private:
  engine::Co EntrySequence(eGAMESTATE mState, float _fDelaytime);
  void ReportLevelComplete();
  bool doubled_ = false;
};
