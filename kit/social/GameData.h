#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/JsonBinding.h"
#include "engine/platform/NrbfRecord.h"

// One entry of GameData::mCharacterWingData.
struct CharacterWingData {
  std::vector<int> mWingData;
  bool operator==(const CharacterWingData&) const = default;
  // Its JSON fields.
  static const engine::JsonBinding<CharacterWingData>& Binding();
};

// The kit's own data record. Most fields belong to other games of the kit and are only kept so
// the stored form stays complete. Its interchange form is one JSON object keyed by field name;
// the local file holds it in the .NET binary serialisation layout.
struct GameData {
  bool isRated = false;
  bool mFreeSpinClaimed = false;
  bool isLuckyWheelSpin = false;
  bool mShownFirstTimerPack = false;
  int mSpinClaimedCount = 0;
  int mTotalMissionsCompleted = 0;
  std::string mNameProfile;
  std::vector<int> mMissionsData;
  std::vector<int> mMissionsRewards;
  std::vector<int> mMissionsCollectingData;
  std::vector<int> mMissionsTargets;
  std::vector<int> mMissionAchievedStatus;
  std::vector<int> mMissionsCollectedTimes;
  std::vector<int> mMissionSkipButtonData;
  std::vector<int> mMissionSkipButtonShowData;
  std::vector<int> mMissionsType;
  std::vector<int> PreviousMissionData;
  bool MissionsAlloted = false;
  bool mWordChallengeCompleted = false;
  std::vector<int> mFreeStuffCollectedVideos;
  int mDailyBonusWeek = 0;
  int mDailyBonusCollectedDays = 0;
  int mPlayCount = 0;
  int mAppleCollected = 0;
  int mCakeCollected = 0;
  int mCarrotCollected = 0;
  int mCandyCollected = 0;
  int mMagicStickCollected = 0;
  int mConeCollected = 0;
  bool FirstPlay = false;
  std::vector<int> mChallengesStatus;
  std::vector<int> mChallengesCollectingData;
  std::vector<int> mChallengesTargetData;
  std::vector<int> mChallengesCollectedTimes;
  std::vector<int> mChallengesRewards;
  std::vector<CharacterWingData> mCharacterWingData;
  std::vector<int> mWingCurrent;
  int mUIIntroStep = 0;
  bool mUIIntroCompleted = false;
  bool mSpinWheelUnlocked = false;
  int mSpinUsedCount = 0;
  int mSeasonTokensCollected = 0;
  int mSeasonTokensLevelAchieved = 0;
  int mSeasonTokensRewardClaimed = 0;
  int mSeasonsCompleted = 0;
  bool mSetSeasonClaimedData = false;
  std::string mDateSeasonEnds;
  int mPowerCollected = 0;
  int mSantaGiftsCollected = 0;
  int mSantaGiftsType = 0;
  bool mSantaGiftsCompleted = false;
  bool mMiniGamesUnlocked = false;
  int mMiniGamesCompleted = 0;
  int mPlayCountMiniGames = 0;
  int mGameOpenedCount = 0;
  std::string TimerVehicleUnlock;
  std::vector<std::string> miniMoregames;
  int miniMoregamesVersion = 0;

  bool operator==(const GameData&) const = default;

  // Type names of the stored form.
  static constexpr const char* kClassName = "GameData";
  static constexpr const char* kWingClassName = "CharacterWingData";
  static constexpr const char* kLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

  // Its JSON fields, built from Fields(): fields the object lacks keep their defaults, members
  // the record does not know are ignored.
  static const engine::JsonBinding<GameData>& Binding();

  // The record as a serialisation tree (members in declaration order).
  engine::NrbfObject ToNrbf() const;
  // The JSON interchange text of a decoded tree: the root must be a GameData whose members,
  // matched by name, have the stored types; members it lacks keep their defaults and members
  // the record does not know are ignored. nullopt (reason in *error) otherwise.
  static std::optional<nlohmann::ordered_json> NrbfToJson(const engine::NrbfObject& root, std::string* error);

  // A pointer to one field, by kind.
  using FieldPtr = std::variant<bool GameData::*, int GameData::*, std::string GameData::*,
                                std::vector<int> GameData::*, std::vector<std::string> GameData::*,
                                std::vector<CharacterWingData> GameData::*>;
  struct Field {
    const char* name;
    FieldPtr ptr;
  };
  // Every field in declaration order.
  static const std::vector<Field>& Fields();
};
