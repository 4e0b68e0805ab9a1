/*
 * Converts the kit's data record between the struct, JSON and the .NET serialisation tree, with
 * one table of names and member pointers steering all three. Binding() feeds that table to the
 * JSON binding, ToNrbf() walks it to build a tree, and NrbfToJson() walks it to check a decoded
 * tree and copy its values into JSON. Reading therefore stops at JSON: the caller parses the
 * result through Binding() to get a struct back. The stored types written by ToNrbf() and those
 * accepted by NrbfToJson() have to stay matched.
 */
#include "kit/social/GameData.h"

namespace {

// Merges several lambdas into one callable, so std::visit picks the branch by the type of member
// pointer held. A new alternative in FieldPtr without a matching branch fails to compile instead
// of being skipped.
template <class... Fs>
struct Overload : Fs... {
  using Fs::operator()...;
};
// Lets Overload{...} deduce its arguments from the lambdas, whose types cannot be spelled out.
template <class... Fs>
Overload(Fs...) -> Overload<Fs...>;

engine::NrbfObject WingToNrbf(const CharacterWingData& w) {
  engine::NrbfObject o;
  o.className = GameData::kWingClassName;
  // WingsFrom() looks the list up by this same member name; if the two differ, wings read back
  // empty without an error.
  o.members.emplace_back("mWingData", engine::MakeNrbfInt32List(std::vector<int32_t>(w.mWingData.begin(), w.mWingData.end())));
  return o;
}

// A list stored as a null reference is told apart from one of the wrong type: the converters below
// turn the first into an empty list and refuse the second.
bool IsNull(const engine::NrbfValue& v) { return std::holds_alternative<engine::NrbfNull>(v); }

// Each converter returns false when the stored value does not have the field's type.
bool IntsFrom(const engine::NrbfValue& v, nlohmann::ordered_json& out) {
  if (IsNull(v)) {
    out = nlohmann::ordered_json::array();
    return true;
  }
  auto items = engine::NrbfListInt32(v);
  if (!items) return false;
  out = *items;
  return true;
}

bool StringsFrom(const engine::NrbfValue& v, nlohmann::ordered_json& out) {
  out = nlohmann::ordered_json::array();
  if (IsNull(v)) return true;
  auto items = engine::NrbfListStrings(v);
  if (!items) return false;
  // A null entry becomes "" and is not dropped, so the positions after it do not shift: "a", null,
  // "b" gives ["a", "", "b"].
  for (const auto& s : *items) out.push_back(s.value_or(""));
  return true;
}

bool WingsFrom(const engine::NrbfValue& v, nlohmann::ordered_json& out) {
  out = nlohmann::ordered_json::array();
  if (IsNull(v)) return true;
  auto items = engine::NrbfListObjects(v);
  if (!items) return false;
  for (const auto& ref : *items) {
    // Starts as a wing with an empty list, so a null entry, or a wing object without the member,
    // still takes its place and later wings keep their index.
    nlohmann::ordered_json wing = {{"mWingData", nlohmann::ordered_json::array()}};
    if (const engine::NrbfObject* o = ref.get()) {
      // One element of another class refuses the whole list, and with it the whole record.
      if (o->className != GameData::kWingClassName) return false;
      if (const engine::NrbfValue* data = o->Find("mWingData"); data && !IntsFrom(*data, wing["mWingData"])) return false;
    }
    out.push_back(std::move(wing));
  }
  return true;
}

}  // namespace

const engine::JsonBinding<CharacterWingData>& CharacterWingData::Binding() {
  // Built on the first call and shared afterwards; the language makes this first construction
  // happen once even with several threads.
  static const auto b =
      engine::JsonBinding<CharacterWingData>(engine::JsonRules::Document()).Add("mWingData", &CharacterWingData::mWingData);
  return b;
}

// The names are the keys of both the JSON and the stored form, so renaming one makes the value in
// existing files an unknown member, and the field falls back to its default. A struct field
// without a row here is neither saved nor loaded, and a change to it is not noticed by the
// handler's comparison of JSON texts.
const std::vector<GameData::Field>& GameData::Fields() {
  static const std::vector<Field> kFields = {
      {"isRated", &GameData::isRated},
      {"mFreeSpinClaimed", &GameData::mFreeSpinClaimed},
      {"isLuckyWheelSpin", &GameData::isLuckyWheelSpin},
      {"mShownFirstTimerPack", &GameData::mShownFirstTimerPack},
      {"mSpinClaimedCount", &GameData::mSpinClaimedCount},
      {"mTotalMissionsCompleted", &GameData::mTotalMissionsCompleted},
      {"mNameProfile", &GameData::mNameProfile},
      {"mMissionsData", &GameData::mMissionsData},
      {"mMissionsRewards", &GameData::mMissionsRewards},
      {"mMissionsCollectingData", &GameData::mMissionsCollectingData},
      {"mMissionsTargets", &GameData::mMissionsTargets},
      {"mMissionAchievedStatus", &GameData::mMissionAchievedStatus},
      {"mMissionsCollectedTimes", &GameData::mMissionsCollectedTimes},
      {"mMissionSkipButtonData", &GameData::mMissionSkipButtonData},
      {"mMissionSkipButtonShowData", &GameData::mMissionSkipButtonShowData},
      {"mMissionsType", &GameData::mMissionsType},
      {"PreviousMissionData", &GameData::PreviousMissionData},
      {"MissionsAlloted", &GameData::MissionsAlloted},
      {"mWordChallengeCompleted", &GameData::mWordChallengeCompleted},
      {"mFreeStuffCollectedVideos", &GameData::mFreeStuffCollectedVideos},
      {"mDailyBonusWeek", &GameData::mDailyBonusWeek},
      {"mDailyBonusCollectedDays", &GameData::mDailyBonusCollectedDays},
      {"mPlayCount", &GameData::mPlayCount},
      {"mAppleCollected", &GameData::mAppleCollected},
      {"mCakeCollected", &GameData::mCakeCollected},
      {"mCarrotCollected", &GameData::mCarrotCollected},
      {"mCandyCollected", &GameData::mCandyCollected},
      {"mMagicStickCollected", &GameData::mMagicStickCollected},
      {"mConeCollected", &GameData::mConeCollected},
      {"FirstPlay", &GameData::FirstPlay},
      {"mChallengesStatus", &GameData::mChallengesStatus},
      {"mChallengesCollectingData", &GameData::mChallengesCollectingData},
      {"mChallengesTargetData", &GameData::mChallengesTargetData},
      {"mChallengesCollectedTimes", &GameData::mChallengesCollectedTimes},
      {"mChallengesRewards", &GameData::mChallengesRewards},
      {"mCharacterWingData", &GameData::mCharacterWingData},
      {"mWingCurrent", &GameData::mWingCurrent},
      {"mUIIntroStep", &GameData::mUIIntroStep},
      {"mUIIntroCompleted", &GameData::mUIIntroCompleted},
      {"mSpinWheelUnlocked", &GameData::mSpinWheelUnlocked},
      {"mSpinUsedCount", &GameData::mSpinUsedCount},
      {"mSeasonTokensCollected", &GameData::mSeasonTokensCollected},
      {"mSeasonTokensLevelAchieved", &GameData::mSeasonTokensLevelAchieved},
      {"mSeasonTokensRewardClaimed", &GameData::mSeasonTokensRewardClaimed},
      {"mSeasonsCompleted", &GameData::mSeasonsCompleted},
      {"mSetSeasonClaimedData", &GameData::mSetSeasonClaimedData},
      {"mDateSeasonEnds", &GameData::mDateSeasonEnds},
      {"mPowerCollected", &GameData::mPowerCollected},
      {"mSantaGiftsCollected", &GameData::mSantaGiftsCollected},
      {"mSantaGiftsType", &GameData::mSantaGiftsType},
      {"mSantaGiftsCompleted", &GameData::mSantaGiftsCompleted},
      {"mMiniGamesUnlocked", &GameData::mMiniGamesUnlocked},
      {"mMiniGamesCompleted", &GameData::mMiniGamesCompleted},
      {"mPlayCountMiniGames", &GameData::mPlayCountMiniGames},
      {"mGameOpenedCount", &GameData::mGameOpenedCount},
      {"TimerVehicleUnlock", &GameData::TimerVehicleUnlock},
      {"miniMoregames", &GameData::miniMoregames},
      {"miniMoregamesVersion", &GameData::miniMoregamesVersion}  };
  return kFields;
}

const engine::JsonBinding<GameData>& GameData::Binding() {
  static const auto b = [] {
    engine::JsonBinding<GameData> table(engine::JsonRules::Document());
    // The visit turns each variant back into its typed member pointer, so Add() sees the field's
    // real type at compile time.
    for (const Field& f : Fields()) std::visit([&](auto p) { table.Add(f.name, p); }, f.ptr);
    return table;
  }();
  return b;
}

engine::NrbfObject GameData::ToNrbf() const {
  engine::NrbfObject o;
  o.className = kClassName;
  for (const Field& f : Fields()) {
    // Each branch produces exactly the alternative that NrbfToJson() later asks for: int32_t for
    // an int, an optional string for a text. An empty text is stored as a present, empty string
    // and not as a null one.
    engine::NrbfValue v = std::visit(
        Overload{
            [&](bool GameData::*p) -> engine::NrbfValue { return this->*p; },
            [&](int GameData::*p) -> engine::NrbfValue { return int32_t{this->*p}; },
            [&](std::string GameData::*p) -> engine::NrbfValue { return std::optional<std::string>(this->*p); },
            [&](std::vector<int> GameData::*p) -> engine::NrbfValue {
              return engine::MakeNrbfInt32List(std::vector<int32_t>((this->*p).begin(), (this->*p).end()));
            },
            [&](std::vector<std::string> GameData::*p) -> engine::NrbfValue {
              return engine::MakeNrbfStringList(engine::NrbfStringArray((this->*p).begin(), (this->*p).end()));
            },
            [&](std::vector<CharacterWingData> GameData::*p) -> engine::NrbfValue {
              engine::NrbfObjectArray items;
              // Set apart from the elements, so an empty wing list still names its element class.
              items.elementClass = kWingClassName;
              for (const auto& w : this->*p) items.items.emplace_back(WingToNrbf(w));
              return engine::MakeNrbfObjectList(std::move(items), kLibrary);
            },
        },
        f.ptr);
    o.members.emplace_back(f.name, std::move(v));
  }
  return o;
}

std::optional<nlohmann::ordered_json> GameData::NrbfToJson(const engine::NrbfObject& root, std::string* error) {
  auto refuse = [error](const std::string& why) -> std::optional<nlohmann::ordered_json> {
    if (error) *error = why;
    return std::nullopt;
  };
  // The class name alone is not enough: a root marked as a system class is refused even when it is
  // called GameData.
  if (root.className != kClassName || root.systemClass) return refuse("root is " + root.className + ", not GameData");
  // Begins with the JSON of a default record, so a member the tree lacks already has its value
  // when the loop skips it.
  nlohmann::ordered_json j = engine::ToJson(GameData());
  for (const Field& f : Fields()) {
    const engine::NrbfValue* v = root.Find(f.name);
    if (!v) continue;
    // Only the type of the member pointer matters here; it selects the expected stored type, and
    // no GameData object is read or written through it.
    bool ok = std::visit(Overload{
                             [&](bool GameData::*) {
                               // The match is exact, with no conversion between kinds: a bool
                               // field stored as an int32 is refused, not read as true or false.
                               const bool* b = std::get_if<bool>(v);
                               if (b) j[f.name] = *b;
                               return b != nullptr;
                             },
                             [&](int GameData::*) {
                               const int32_t* i = std::get_if<int32_t>(v);
                               if (i) j[f.name] = *i;
                               return i != nullptr;
                             },
                             [&](std::string GameData::*) {
                               const auto* s = std::get_if<std::optional<std::string>>(v);
                               if (s) j[f.name] = s->value_or("");
                               return s != nullptr;
                             },
                             [&](std::vector<int> GameData::*) { return IntsFrom(*v, j[f.name]); },
                             [&](std::vector<std::string> GameData::*) { return StringsFrom(*v, j[f.name]); },
                             [&](std::vector<CharacterWingData> GameData::*) { return WingsFrom(*v, j[f.name]); },
                         },
                         f.ptr);
    // A single mistyped member discards everything gathered so far, so the caller never gets a
    // half-converted record. With mPlayCount stored as a bool the reason reads "member mPlayCount
    // has the wrong type".
    if (!ok) return refuse(std::string("member ") + f.name + " has the wrong type");
  }
  return j;
}
