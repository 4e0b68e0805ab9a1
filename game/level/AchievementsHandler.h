#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

// The game's ten Play Games achievements: after each completed level every rule that holds
// reports progress 100 for its achievement (nothing remembers earlier reports). Rules 1 to 6
// are unlocked-level thresholds, rules 7 to 10 trucks 2 to 5 unlocked. The achievement ids are
// the setting "AchievementsHandler.achievementIds" (ten strings, in rule order).
class AchievementsHandler : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

  // The handler while it exists.
  static inline engine::Ref<AchievementsHandler> Instance;

  // Reports every rule that holds now.
  void ChekForAchievements();
  // Indices (0-based, in rule order) of the rules that hold for these progress values.
  static std::vector<int> HeldRules(int unlockedLevels, const std::string& unlockedVehicles);

  static constexpr int kRuleCount = 10;
  static constexpr double kComplete = 100.0;
  static inline const std::string kIdsSetting = "AchievementsHandler.achievementIds";

  const std::vector<std::string>& achievementIds() const { return ids_; }

 private:
  static std::vector<std::string> ReadIds();

  std::vector<std::string> ids_;
};
