#pragma once
#include <optional>
#include <string>

// The reward branch a finished rewarded video runs (the plugin manager's RewardPlacement).
enum class RewardType_Vantrel : int {
  Revive = 0,
  DoubleReward = 1,
  Coins = 2,
  Unlock = 3,
  WatchToResume = 4,
  CoinsInGame = 5,
  FreeGift = 6,
  FreeKey = 7,
  FreeSpin = 8,
  DailyBonus2XClaim = 9,
  Score2XClaim = 10,
  SkipMission = 11,
  FreeStuff = 12,
  WingsFree = 13,
  FreeCoins1000 = 14,
  GiftBox2XClaim = 15,
  LevelClear = 16,
  FreeCashVideo = 17,
};

std::string ToString(RewardType_Vantrel value);
// The member with this name, or nullopt.
std::optional<RewardType_Vantrel> RewardTypeFromName(const std::string& name);
