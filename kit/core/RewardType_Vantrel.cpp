/*
 * Converts reward kinds to their names and back through one table indexed by the enum's value.
 */
#include "kit/core/RewardType_Vantrel.h"

#include <array>

namespace {
// The order must follow the enum's values, since both directions cast between position and member.
constexpr std::array<const char*, 18> kNames = {
    "Revive",   "DoubleReward", "Coins",         "Unlock",       "WatchToResume", "CoinsInGame",
    "FreeGift", "FreeKey",      "FreeSpin",      "DailyBonus2XClaim", "Score2XClaim", "SkipMission",
    "FreeStuff", "WingsFree",   "FreeCoins1000", "GiftBox2XClaim", "LevelClear", "FreeCashVideo"};
}

std::string ToString(RewardType_Vantrel value) {
  int i = static_cast<int>(value);
  // A value outside the table becomes its number, such as "18", which RewardTypeFromName does not
  // turn back.
  return i >= 0 && i < static_cast<int>(kNames.size()) ? kNames[i] : std::to_string(i);
}

std::optional<RewardType_Vantrel> RewardTypeFromName(const std::string& name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (name == kNames[i]) return static_cast<RewardType_Vantrel>(i);
  return std::nullopt;
}
