/*
 * Works out which achievement rules hold for the player's progress and reports each as complete
 * through the current service kit. Awake loads the ids once; ChekForAchievements then uses the
 * indices from HeldRules to pick ids, so the order of the setting, the thresholds and the trucks
 * must agree.
 */
#include "game/level/AchievementsHandler.h"

#include <array>

#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "game/bridge/ServiceKit.h"
#include "game/state/StaticVariables.h"

namespace {

// Rules 1 to 6: more unlocked levels than these.
constexpr std::array<int, 6> kLevelThresholds{1, 6, 8, 10, 13, 14};
// Rules 7 to 10: these trucks unlocked.
constexpr std::array<int, 4> kTrucks{2, 3, 4, 5};

}  // namespace

void AchievementsHandler::Awake() {
  Instance = this;
  ids_ = ReadIds();
}

void AchievementsHandler::OnDestroy() {
  // A newer handler may already have taken Instance, so only the current one clears it.
  if (Instance == this) Instance = nullptr;
}

// Bad configuration stops the run with one clear message; a missing key only silences the reports.
std::vector<std::string> AchievementsHandler::ReadIds() {
  if (!engine::Settings::Has(kIdsSetting)) {
    engine::Log::Error("settings " + kIdsSetting + " missing: achievements are not reported");
    return {};
  }
  nlohmann::json v = engine::Settings::Get(kIdsSetting);
  bool ok = v.is_array() && v.size() == kRuleCount;
  // Stops at the first bad entry, and is_string comes before get, which would throw its own type
  // error.
  for (size_t i = 0; ok && i < v.size(); ++i) ok = v[i].is_string() && !v[i].get<std::string>().empty();
  if (!ok) throw engine::ContentError("settings " + kIdsSetting + ": expected " + std::to_string(kRuleCount) + " achievement ids");
  return v.get<std::vector<std::string>>();
}

// With 9 levels and vehicles "11010", thresholds 1, 6 and 8 give 0, 1, 2, and trucks 2 and 4 give
// 6 and 8.
std::vector<int> AchievementsHandler::HeldRules(int unlockedLevels, const std::string& unlockedVehicles) {
  std::vector<int> held;
  for (size_t i = 0; i < kLevelThresholds.size(); ++i)
    if (unlockedLevels > kLevelThresholds[i]) held.push_back(static_cast<int>(i));
  for (size_t i = 0; i < kTrucks.size(); ++i) {
    size_t at = static_cast<size_t>(kTrucks[i] - 1);
    // Truck n is character n - 1; a string too short for a truck counts it as locked.
    if (at < unlockedVehicles.size() && unlockedVehicles[at] == '1') held.push_back(static_cast<int>(kLevelThresholds.size() + i));
  }
  return held;
}

void AchievementsHandler::ChekForAchievements() {
  if (ids_.empty()) return;
  for (int rule : HeldRules(StaticVariables::iUnlockedLevels, StaticVariables::strUnlockedVehicles))
    ServiceKit::Current().ReportProgress(ids_[static_cast<size_t>(rule)], kComplete);
}
