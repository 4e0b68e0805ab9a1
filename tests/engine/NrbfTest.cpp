/*
 * Tests a reader and a writer of the .NET binary serialisation format against each other and
 * against streams spelled out byte by byte. Small helpers join byte vectors into streams, and
 * others build the object trees those streams stand for. The codec tests compare written bytes or
 * decoded trees with the expected ones. The refusal tests patch the valid kTinyStream at named
 * offsets, or build oversized, cyclic or deeply nested input, and check the reason given. Ids,
 * length prefixes and offsets are written by hand, so a changed constant has to be followed
 * through the streams that use it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/NrbfReader.h"
#include "engine/platform/NrbfRecord.h"
#include "engine/platform/NrbfWriter.h"

namespace engine {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr char kLibrary[] =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::string_view kIntList =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
constexpr std::string_view kStringList =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
constexpr std::string_view kWingList = "System.Collections.Generic.List`1[[Wing, Lib]]";
// The streams below write 0x7E, 0x7F and 0x2E in front of these names by hand. A name whose length
// changes stops the build here instead of shifting the fields after it. 0x7F is also the longest
// length that fits a one-byte prefix.
static_assert(kIntList.size() == 0x7E && kStringList.size() == 0x7F && kWingList.size() == 0x2E);

// Raw bytes of a text; the tests spell every length prefix out themselves.
Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The left side is taken by value, so a chain starting with kHeader extends a copy and leaves the
// constant as it was.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Leaving out the error argument passes a null pointer to the reader, which has to cope with that
// even when it refuses the input.
std::optional<NrbfObject> Decode(const Bytes& bytes, std::string* error = nullptr) {
  return NrbfReader::Read(bytes, error);
}

// Integers are little-endian. The refusal cases patch this record by plain offset: the root id
// starts at 1, the major version at 9 and the minor version at 13, and the whole record is 17
// bytes.
const Bytes kHeader = {0x00, 1, 0, 0, 0,              // SerializationHeaderRecord, RootId 1
                       0xFF, 0xFF, 0xFF, 0xFF,        // HeaderId -1
                       1, 0, 0, 0, 0, 0, 0, 0};       // MajorVersion 1, MinorVersion 0
// Globals in one file are constructed in the order they are defined, and kTinyStream copies both
// this and kHeader during that phase. Moved below kTinyStream, either one would be read before it
// was constructed.
const Bytes kLib = Bytes{0x0C, 2, 0, 0, 0, 3} + Text("Lib");  // BinaryLibrary id 2 "Lib"

// class Tiny { bool flag = true; int count = -2; string name = "hi"; string none = null; }
NrbfObject Tiny() {
  // The initialiser picks the stored kind: true is a bool, -2 an int32_t, "hi" a string and
  // nullopt a null string. The null one keeps its String type in the stream and has ObjectNull as
  // its value.
  return {"Tiny", false, {{"flag", true}, {"count", -2}, {"name", "hi"}, {"none", std::nullopt}}};
}

// There are four type bytes but two info bytes, because a String member carries no additional
// info. The offsets below follow from the layout: 17 for the header, 9 for the library, 5 for the
// record type and id and 5 for the name put the member count at 36. Adding or dropping a byte here
// moves the offsets after it.
const Bytes kTinyStream =
    kHeader + kLib +
    Bytes{0x05, 1, 0, 0, 0} +                          // ClassWithMembersAndTypes, ObjectId 1
    Bytes{4} + Text("Tiny") + Bytes{4, 0, 0, 0} +      // Name, MemberCount 4
    Bytes{4} + Text("flag") + Bytes{5} + Text("count") +  // MemberNames
    Bytes{4} + Text("name") + Bytes{4} + Text("none") +
    Bytes{0, 0, 1, 1} +                                // BinaryTypeEnums: Primitive x2, String x2
    Bytes{1, 8} +                                      // AdditionalInfos: Boolean, Int32
    Bytes{2, 0, 0, 0} +                                // LibraryId 2
    Bytes{1} +                                         // flag
    Bytes{0xFE, 0xFF, 0xFF, 0xFF} +                    // count
    Bytes{0x06, 3, 0, 0, 0, 2} + Text("hi") +          // BinaryObjectString id 3
    Bytes{0x0A} +                                      // ObjectNull
    Bytes{0x0B};                                       // MessageEnd

// Offsets into kTinyStream.
constexpr size_t kTinyMemberCount = 36, kTinyTypes = 61, kTinyInfos = 65, kTinyLibraryId = 67,
                 kTinyString = 76, kTinyNameLength = 81, kTinyNull = 84, kTinyEnd = 85;

NrbfObject Wing(int32_t v) { return {"Wing", false, {{"v", v}}}; }

// Shaped like the kit's GameData record: the field kinds and order it declares, with a
// nested record list (mWingData given a list of ints here).
NrbfObject GameDataShaped() {
  // 300 bytes need a two-byte length prefix. The repeating alphabet makes a shifted or cut string
  // compare unequal, which a run of one letter would not always do.
  std::string longText(300, 'x');
  for (size_t i = 0; i < longText.size(); ++i) longText[i] = static_cast<char>('a' + i % 26);
  NrbfObject wing{"CharacterWingData", false, {{"mWingData", MakeNrbfInt32List({1, 0, 1})}}};
  NrbfObject emptyWing{"CharacterWingData", false, {{"mWingData", MakeNrbfInt32List({})}}};
  // The null reference sits between two objects, so the array needs a null record in the middle
  // and the third element must still land at index 2.
  NrbfObjectArray wings{"CharacterWingData", false, {wing, NrbfObjectRef(), emptyWing}};
  // Gives lists that differ by seed and mix signs: seed 3 with count 3 yields 21, -999982,
  // -1999985. A count of 0 gives an empty list.
  auto ints = [](int32_t seed, int count) {
    std::vector<int32_t> v;
    for (int i = 0; i < count; ++i) v.push_back(seed * 7 - i * 1000003);
    return MakeNrbfInt32List(std::move(v));
  };
  NrbfObject g{"GameData", false, {}};
  auto add = [&g](const char* name, NrbfValue value) {
    // Members are appended, so the order of the add calls below is the order of the members in the
    // record.
    g.members.emplace_back(name, std::move(value));
  };
  add("isRated", true);
  add("mFreeSpinClaimed", false);
  add("isLuckyWheelSpin", true);
  add("mShownFirstTimerPack", false);
  add("mSpinClaimedCount", std::numeric_limits<int32_t>::max());
  add("mTotalMissionsCompleted", std::numeric_limits<int32_t>::min());
  // The text is 8 characters but 14 bytes in UTF-8, so a length counted in characters would cut it
  // short.
  add("mNameProfile", "J\xC3\xB6rg \xF0\x9F\x9A\x9A \xE6\x97\xA5");  // Jörg, a truck, a CJK sign
  const char* missionLists[] = {
      "mMissionsData",          "mMissionsRewards",       "mMissionsCollectingData",
      "mMissionsTargets",       "mMissionAchievedStatus", "mMissionsCollectedTimes",
      "mMissionSkipButtonData", "mMissionSkipButtonShowData", "mMissionsType",
      "PreviousMissionData"};
  int seed = 1;
  for (const char* name : missionLists) {
    // Seeds 1 to 10 give the counts 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, so empty lists are mixed in with
    // filled ones.
    add(name, ints(seed, seed % 4));
    ++seed;
  }
  add("MissionsAlloted", true);
  add("mWordChallengeCompleted", false);
  add("mFreeStuffCollectedVideos", ints(99, 40));
  const char* counters[] = {"mDailyBonusWeek", "mDailyBonusCollectedDays", "mPlayCount",
                            "mAppleCollected", "mCakeCollected", "mCarrotCollected",
                            "mCandyCollected", "mMagicStickCollected", "mConeCollected"};
  // The seed runs on from the loop above, from 11 to 19, so these values are 143 to 247 and no two
  // are equal. Two counters swapped by the codec would therefore show up.
  for (const char* name : counters) add(name, int32_t{seed++ * 13});
  add("FirstPlay", true);
  for (const char* name : {"mChallengesStatus", "mChallengesCollectingData",
                           "mChallengesTargetData", "mChallengesCollectedTimes",
                           "mChallengesRewards"}) {
    add(name, ints(seed, seed % 3));
    ++seed;
  }
  add("mCharacterWingData", MakeNrbfObjectList(wings, kLibrary));
  add("mWingCurrent", ints(5, 2));
  add("mUIIntroStep", 3);
  add("mUIIntroCompleted", true);
  add("mSpinWheelUnlocked", false);
  for (const char* name : {"mSpinUsedCount", "mSeasonTokensCollected", "mSeasonTokensLevelAchieved",
                           "mSeasonTokensRewardClaimed", "mSeasonsCompleted"}) {
    add(name, int32_t{-seed++});
  }
  add("mSetSeasonClaimedData", true);
  add("mDateSeasonEnds", "");
  add("mPowerCollected", 0);
  add("mSantaGiftsCollected", 1);
  add("mSantaGiftsType", 2);
  add("mSantaGiftsCompleted", false);
  add("mMiniGamesUnlocked", true);
  add("mMiniGamesCompleted", 4);
  add("mPlayCountMiniGames", 5);
  add("mGameOpenedCount", 6);
  // This is a null string and not a missing member: the name and the String type are still
  // written.
  add("TimerVehicleUnlock", std::nullopt);
  add("miniMoregames",
      MakeNrbfStringList(NrbfStringArray{"com.example.one", longText, "", std::nullopt}));
  add("miniMoregamesVersion", 12);
  return g;
}

TEST(NrbfValue, ModelBasics) {
  // A string literal must become a string, not a bool through pointer conversion.
  NrbfValue text = "abc";
  ASSERT_TRUE(std::holds_alternative<std::optional<std::string>>(text));
  EXPECT_TRUE(std::holds_alternative<NrbfNull>(NrbfValue()));
  // Bitwise float equality: NaN equals itself, +0 and -0 differ.
  EXPECT_EQ(NrbfValue(std::nanf("")), NrbfValue(std::nanf("")));
  EXPECT_NE(NrbfValue(0.0), NrbfValue(-0.0));
  // Deep copy and comparison through nested references.
  NrbfObject outer{"O", false, {{"inner", NrbfObjectRef(Wing(1))}}};
  NrbfObject copy = outer;
  EXPECT_EQ(copy, outer);
  // Writes through the copy's nested reference. If the copy shared its inner object with the
  // original, both would change, and the check below that outer still holds 1 would fail.
  std::get<int32_t>(std::get<NrbfObjectRef>(copy.members[0].second).get()->members[0].second) = 2;
  EXPECT_NE(copy, outer);
  EXPECT_EQ(*outer.Get<NrbfObjectRef>("inner")->get()->Get<int32_t>("v"), 1);
  // The member exists but holds another kind, and Get answers null for that too. A null from Get
  // therefore does not prove that the member is absent, while a null from Find does.
  EXPECT_EQ(outer.Get<int32_t>("inner"), nullptr);
  EXPECT_EQ(outer.Find("missing"), nullptr);
}

TEST(NrbfValue, ListHelpersHonourSize) {
  NrbfValue list = MakeNrbfInt32List({4, 5, 6});
  EXPECT_EQ(NrbfListInt32(list), (std::vector<int32_t>{4, 5, 6}));
  EXPECT_EQ(NrbfListStrings(list), std::nullopt);  // wrong element type
  // Builds a list whose recorded size disagrees with its items. Index 1 is _size, as the members
  // are ordered _items, _size, _version; the copy is deep, so the three-item original stays intact
  // for the next call.
  auto withSize = [&list](int32_t size) {
    NrbfValue copy = list;
    auto& members = std::get<NrbfObjectRef>(copy).get()->members;
    std::get<int32_t>(members[1].second) = size;
    return copy;
  };
  EXPECT_EQ(NrbfListInt32(withSize(2)), (std::vector<int32_t>{4, 5}));  // capacity > size
  // A size of 4 over 3 items, like a negative size, makes the whole list invalid: the helper
  // returns nullopt and does not clamp to what is there.
  EXPECT_EQ(NrbfListInt32(withSize(4)), std::nullopt);
  EXPECT_EQ(NrbfListInt32(withSize(-1)), std::nullopt);
  EXPECT_EQ(NrbfListInt32(NrbfNull{}), std::nullopt);
  EXPECT_EQ(NrbfListInt32(NrbfObjectRef(Wing(1))), std::nullopt);
  auto strings = NrbfListStrings(MakeNrbfStringList(NrbfStringArray{"a", std::nullopt}));
  EXPECT_EQ(strings, (NrbfStringArray{"a", std::nullopt}));
  auto objects =
      NrbfListObjects(MakeNrbfObjectList(NrbfObjectArray{"Wing", false, {Wing(3)}}, "Lib"));
  ASSERT_TRUE(objects && objects->size() == 1);
  EXPECT_EQ(*(*objects)[0], Wing(3));
}

// Checks each direction against the same fixed bytes. A round trip alone would miss a mistake that
// the reader and the writer have in common.
TEST(NrbfCodec, TinyClassMatchesDocumentedLayout) {
  EXPECT_EQ(NrbfWriter::Write(Tiny(), "Lib"), kTinyStream);
  std::string error;
  auto decoded = Decode(kTinyStream, &error);
  ASSERT_TRUE(decoded) << error;
  EXPECT_EQ(*decoded, Tiny());
}

// Object ids follow the order of discovery, level by level: the record is 1, the library takes 2,
// the two lists are 3 and 4, and their arrays 5 and 6. The second list has the same class as the
// first, so its record names id 3 for its metadata and goes straight to its values.
TEST(NrbfCodec, ListsUseSystemClassClassWithIdAndDeferredArrays) {
  NrbfObject bag{"Bag", false, {{"a", MakeNrbfInt32List({7})}, {"b", MakeNrbfInt32List({})}}};
  const Bytes listInfo = Bytes{0x7E} + Text(kIntList);
  const Bytes expected =
      kHeader + kLib +
      Bytes{0x05, 1, 0, 0, 0, 3} + Text("Bag") + Bytes{2, 0, 0, 0} +  // class Bag, 2 members
      Bytes{1} + Text("a") + Bytes{1} + Text("b") +
      Bytes{3, 3} + listInfo + listInfo +                   // SystemClass, SystemClass + names
      Bytes{2, 0, 0, 0} +                                  // LibraryId
      Bytes{0x09, 3, 0, 0, 0, 0x09, 4, 0, 0, 0} +          // MemberReference 3, 4
      Bytes{0x04, 3, 0, 0, 0} + listInfo + Bytes{3, 0, 0, 0} +  // SystemClassWithMembersAndTypes
      Bytes{6} + Text("_items") + Bytes{5} + Text("_size") + Bytes{8} + Text("_version") +
      Bytes{7, 0, 0} + Bytes{8, 8, 8} +                    // PrimitiveArray Int32, Int32, Int32
      Bytes{0x09, 5, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0} +    // _items -> 5, _size 1, _version 0
      Bytes{0x01, 4, 0, 0, 0, 3, 0, 0, 0} +                // ClassWithId 4, metadata of 3
      Bytes{0x09, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0} +    // _items -> 6, _size 0, _version 0
      Bytes{0x0F, 5, 0, 0, 0, 1, 0, 0, 0, 8, 7, 0, 0, 0} + // ArraySinglePrimitive Int32 [7]
      Bytes{0x0F, 6, 0, 0, 0, 0, 0, 0, 0, 8} +             // ArraySinglePrimitive Int32 []
      Bytes{0x0B};
  EXPECT_EQ(NrbfWriter::Write(bag, "Lib"), expected);
  auto decoded = Decode(expected);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, bag);
}

// Written the way the .NET serialiser writes a record whose lists have spare capacity: a
// string shared by two members, two empty lists sharing one empty array, a null run at the
// end of a string array, a class array, and references that point forward.
TEST(NrbfCodec, ReadsSerialiserStyleStream) {
  // The id is a single byte here and the other three are zero, which is enough for the ids of this
  // stream, 1 to 14.
  auto ref = [](uint8_t id) { return Bytes{0x09, id, 0, 0, 0}; };
  const Bytes listNames =
      Bytes{6} + Text("_items") + Bytes{5} + Text("_size") + Bytes{8} + Text("_version");
  // Ids 4 to 8 are the lists, in member order, and 9 to 12 their backing arrays. Lists 5 and 6
  // both point to array 10. Array 9 holds 5, 6, 0, 0 with a size of 2, array 11 holds "p" and
  // three nulls with a size of 1, and array 12 holds a Wing and a null with a size of 1. The Wing,
  // id 14, is defined after the array that refers to it, so references can be resolved only once
  // the later records are known.
  const Bytes stream =
      kHeader + kLib +
      Bytes{0x05, 1, 0, 0, 0, 4} + Text("Save") + Bytes{7, 0, 0, 0} +
      Bytes{1} + Text("a") + Bytes{1} + Text("b") + Bytes{2} + Text("xs") + Bytes{2} + Text("ys") +
      Bytes{2} + Text("zs") + Bytes{5} + Text("names") + Bytes{5} + Text("wings") +
      Bytes{1, 1, 3, 3, 3, 3, 3} +
      Bytes{0x7E} + Text(kIntList) + Bytes{0x7E} + Text(kIntList) + Bytes{0x7E} + Text(kIntList) +
      Bytes{0x7F} + Text(kStringList) + Bytes{0x2E} + Text(kWingList) + Bytes{2, 0, 0, 0} +
      Bytes{0x06, 3, 0, 0, 0, 0} + ref(3) +                 // a = "", b = the same string
      ref(4) + ref(5) + ref(6) + ref(7) + ref(8) +
      Bytes{0x04, 4, 0, 0, 0, 0x7E} + Text(kIntList) + Bytes{3, 0, 0, 0} + listNames +
      Bytes{7, 0, 0, 8, 8, 8} + ref(9) + Bytes{2, 0, 0, 0, 2, 0, 0, 0} +
      Bytes{0x01, 5, 0, 0, 0, 4, 0, 0, 0} + ref(10) + Bytes{0, 0, 0, 0, 0, 0, 0, 0} +
      Bytes{0x01, 6, 0, 0, 0, 4, 0, 0, 0} + ref(10) + Bytes{0, 0, 0, 0, 0, 0, 0, 0} +
      Bytes{0x04, 7, 0, 0, 0, 0x7F} + Text(kStringList) + Bytes{3, 0, 0, 0} + listNames +
      Bytes{6, 0, 0, 8, 8} + ref(11) + Bytes{1, 0, 0, 0, 1, 0, 0, 0} +
      Bytes{0x04, 8, 0, 0, 0, 0x2E} + Text(kWingList) + Bytes{3, 0, 0, 0} + listNames +
      Bytes{4, 0, 0, 6} + Text("Wing[]") + Bytes{2, 0, 0, 0, 8, 8} + ref(12) +
      Bytes{1, 0, 0, 0, 1, 0, 0, 0} +
      Bytes{0x0F, 9, 0, 0, 0, 4, 0, 0, 0, 8, 5, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0} +
      Bytes{0x0F, 10, 0, 0, 0, 0, 0, 0, 0, 8} +
      Bytes{0x11, 11, 0, 0, 0, 4, 0, 0, 0} +                // ArraySingleString, length 4
      Bytes{0x06, 13, 0, 0, 0, 1} + Text("p") + Bytes{0x0D, 3} +  // "p", ObjectNullMultiple256 3
      Bytes{0x07, 12, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0} + // BinaryArray Single, rank 1, [2]
      Bytes{4, 4} + Text("Wing") + Bytes{2, 0, 0, 0} +      // Class Wing in library 2
      ref(14) + Bytes{0x0A} +
      Bytes{0x05, 14, 0, 0, 0, 4} + Text("Wing") + Bytes{1, 0, 0, 0, 1} + Text("v") +
      Bytes{0, 8, 2, 0, 0, 0, 3, 0, 0, 0} +
      Bytes{0x0B};
  std::string error;
  auto save = Decode(stream, &error);
  ASSERT_TRUE(save) << error;
  EXPECT_EQ(*save->Get<std::optional<std::string>>("a"), "");
  EXPECT_EQ(*save->Get<std::optional<std::string>>("b"), "");
  // The backing array has four items, and the two zeros past _size are spare capacity that must
  // not appear in the result.
  EXPECT_EQ(NrbfListInt32(*save->Find("xs")), (std::vector<int32_t>{5, 6}));
  EXPECT_EQ(NrbfListInt32(*save->Find("ys")), std::vector<int32_t>{});
  EXPECT_EQ(NrbfListInt32(*save->Find("zs")), std::vector<int32_t>{});
  EXPECT_EQ(NrbfListStrings(*save->Find("names")), NrbfStringArray{"p"});
  auto wings = NrbfListObjects(*save->Find("wings"));
  ASSERT_TRUE(wings && wings->size() == 1);
  EXPECT_EQ(*(*wings)[0], Wing(3));
  // The trees are compared, not the bytes, since the same values can be written with other ids and
  // a different order of records. Spare capacity has to survive as well, because the backing
  // arrays are part of the tree.
  auto again = Decode(NrbfWriter::Write(*save, "Lib"));
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, *save);
}

TEST(NrbfCodec, GameDataShapedRoundTrip) {
  NrbfObject game = GameDataShaped();
  Bytes bytes = NrbfWriter::Write(game, kLibrary);
  std::string error;
  auto decoded = Decode(bytes, &error);
  ASSERT_TRUE(decoded) << error;
  EXPECT_EQ(*decoded, game);
  // Looks at the long string by itself, so that a match between two equally damaged trees would
  // not hide a lost or shortened text.
  EXPECT_EQ(NrbfListStrings(*decoded->Find("miniMoregames"))->at(1)->size(), 300u);
}

TEST(NrbfCodec, EveryValueKindRoundTrips) {
  NrbfStringArray runs;  // null runs of 1, 2, 255, 256 and 300 between strings
  // A short null run stores its count in one byte, so 255 is the longest it can hold and 256 needs
  // the record with a four-byte count. The string after each run shows where the run ended: a run
  // that is one too long or too short moves it.
  for (size_t run : {1, 2, 255, 256, 300}) {
    runs.insert(runs.end(), run, std::nullopt);
    runs.emplace_back(std::to_string(run));
  }
  // The values cover the limits of each type as well as its ordinary use. NaN and negative zero
  // count because equality is bitwise. The string with an embedded zero is given its length of 10,
  // as the literal alone would end after "nul". Empty arrays must keep their element type, and a
  // null string must stay distinct from an untyped null.
  const NrbfValue values[] = {
      NrbfNull{}, false, true, int32_t{0}, std::numeric_limits<int32_t>::min(),
      std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(),
      1.5f, std::nanf("7"), -0.0f, std::numeric_limits<double>::infinity(), -0.0, 1e-300,
      std::optional<std::string>(), "", std::string("nul\0inside", 10),
      std::vector<bool>{true, false, true}, std::vector<int32_t>{}, std::vector<int64_t>{-1, 2},
      std::vector<float>{0.25f, std::nanf("")}, std::vector<double>{3.0}, runs,
      NrbfStringArray{}, NrbfObjectRef(Wing(9)),
      NrbfObjectArray{"Wing", false, {NrbfObjectRef(), Wing(1), NrbfObjectRef(), NrbfObjectRef()}},
      NrbfObjectArray{"System.Object", true, {}},
      NrbfObjectRef(NrbfObject{"System.Version", true, {{"_Major", 1}}})};
  for (size_t i = 0; i < std::size(values); ++i) {
    // The value sits between two known integers. If the reader takes too many or too few bytes for
    // it, the member after it decodes wrongly or not at all.
    NrbfObject holder{"Holder", false, {{"before", 1}, {"value", values[i]}, {"after", 2}}};
    std::string error;
    auto decoded = Decode(NrbfWriter::Write(holder, "Lib"), &error);
    ASSERT_TRUE(decoded) << "value " << i << ": " << error;
    EXPECT_EQ(*decoded, holder) << "value " << i;
  }
}

TEST(NrbfCodec, LengthPrefixUsesSevenBitGroups) {
  struct Case {
    size_t length;
    Bytes prefix;
  };
  // The lengths sit on both sides of the points where a prefix grows by a byte: 127 and 128, 16383
  // and 16384, then 2^21. The low seven bits come first and the high bit marks that more follow:
  // 300 is 2 * 128 + 44, so it becomes 0x2C | 0x80 = 0xAC, then 0x02.
  const Case cases[] = {{0, {0x00}},          {127, {0x7F}},
                        {128, {0x80, 0x01}},  {300, {0xAC, 0x02}},
                        {16383, {0xFF, 0x7F}}, {16384, {0x80, 0x80, 0x01}},
                        {2097152, {0x80, 0x80, 0x80, 0x01}}};
  // header 17 + BinaryLibrary "L" 7 + class "S" with one string member 18, then
  // BinaryObjectString: type byte and id, so the prefix starts at byte 47.
  constexpr size_t kPrefixAt = 47;
  for (const Case& c : cases) {
    NrbfObject holder{"S", false, {{"s", std::string(c.length, 'q')}}};
    Bytes bytes = NrbfWriter::Write(holder, "L");
    // The final 1 is the MessageEnd byte. Asserting the total size first also makes sure that the
    // prefix range read below lies within the vector.
    ASSERT_EQ(bytes.size(), kPrefixAt + c.prefix.size() + c.length + 1) << c.length;
    auto prefix = bytes.begin() + kPrefixAt;
    EXPECT_EQ(Bytes(prefix, prefix + static_cast<ptrdiff_t>(c.prefix.size())), c.prefix);
    auto decoded = Decode(bytes);
    ASSERT_TRUE(decoded) << c.length;
    EXPECT_EQ(*decoded, holder);
  }
}

// Works on its own copy of the bytes. The new bytes may differ in number from the removed ones,
// and a count of 0 inserts without removing. The range from at to at + count must lie inside the
// input.
Bytes Replace(Bytes bytes, size_t at, size_t count, const Bytes& with) {
  bytes.erase(bytes.begin() + at, bytes.begin() + at + count);
  bytes.insert(bytes.begin() + at, with.begin(), with.end());
  return bytes;
}

// Overwrites as many bytes as are given and keeps the total length, so the other offsets stay
// valid. A single byte put into a four-byte field changes its low byte and leaves the upper three.
Bytes Set(size_t at, Bytes with) { return Replace(kTinyStream, at, with.size(), with); }

// A class record "C" with one member of the given type and extra info, then `rest`.
Bytes OneMember(uint8_t type, const Bytes& info, const Bytes& rest) {
  // The object has id 1, which the header names as the root, and refers to library 2 from kLib.
  // The info must match the type code, and rest has to supply the member's value and, for a
  // complete stream, the MessageEnd.
  return kHeader + kLib + Bytes{0x05, 1, 0, 0, 0, 1} + Text("C") + Bytes{1, 0, 0, 0, 1} +
         Text("m") + Bytes{type} + info + Bytes{2, 0, 0, 0} + rest;
}

// Type information naming class "C" of library 2.
const Bytes kClassC = Bytes{1} + Text("C") + Bytes{2, 0, 0, 0};

// kTinyStream with `record` placed before its MessageEnd.
Bytes BeforeEnd(const Bytes& record) { return Replace(kTinyStream, kTinyEnd, 0, record); }

// Class "C" whose one member of the given type refers to object 3, defined by `array`.
Bytes ArrayMember(uint8_t type, const Bytes& info, const Bytes& array) {
  // The reference comes before the record that defines object 3, so the member's declared type can
  // be checked against the array only after that record is read.
  return OneMember(type, info, Bytes{0x09, 3, 0, 0, 0} + array);
}

// Levels count the objects, root included: Nested(1) is a single node without members. The loop
// starts at 1 for that reason and wraps the node levels - 1 times, from the innermost outwards.
Bytes Nested(int levels) {
  NrbfObject node{"N", false, {}};
  for (int i = 1; i < levels; ++i) node = NrbfObject{"N", false, {{"next", NrbfObjectRef(node)}}};
  return NrbfWriter::Write(node, "Lib");
}

// Reaches the same depth with each class record standing in place as the value of the member
// before it, with no reference between them. This makes the reader go deeper while it is still
// parsing records.
Bytes InlineNested(int levels) {
  Bytes bytes = kHeader + kLib;
  for (int i = 0; i < levels; ++i) {
    bool last = i + 1 == levels;
    // The object id is one byte, so levels must not exceed 255. The second level gets object id 2,
    // the same number as the library; the 32-level test expects this to decode, so the two kinds
    // of id have to be told apart. The innermost record has no members, which ends the chain.
    bytes = bytes + Bytes{0x05, static_cast<uint8_t>(i + 1), 0, 0, 0, 1} + Text("N") +
            Bytes{last ? uint8_t{0} : uint8_t{1}, 0, 0, 0};
    if (!last) bytes = bytes + Bytes{1} + Text("n") + Bytes{4, 1} + Text("N") + Bytes{2, 0, 0, 0};
    bytes = bytes + Bytes{2, 0, 0, 0};
  }
  return bytes + Bytes{0x0B};
}

// A string array of `count` references to one 1000-byte string.
Bytes SharedStrings(int count) {
  Bytes bytes = OneMember(6, {}, Bytes{0x09, 3, 0, 0, 0});
  bytes.insert(bytes.end(), {0x11, 3, 0, 0, 0});
  // Writes the array length as four bytes, lowest first, because count does not fit in one byte
  // for the large case.
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(count >> shift));
  bytes.insert(bytes.end(), {0x06, 4, 0, 0, 0, 0xE8, 0x07});  // 1000 = 0x3E8
  bytes.insert(bytes.end(), 1000, 'z');
  // The first element is the string record itself, so count - 1 references follow. Each takes 5
  // bytes but stands for 1000: 200000 elements are about 1 MB of input, below the 5 MiB limit, yet
  // 200 MB once expanded.
  for (int i = 1; i < count; ++i) bytes.insert(bytes.end(), {0x09, 4, 0, 0, 0});
  bytes.push_back(0x0B);
  return bytes;
}

TEST(NrbfReader, RefusesMalformedStreams) {
  // The streams are made by functions, so each one is built when its case runs and freed
  // afterwards; a few are megabytes long.
  struct Case {
    const char* name;
    std::function<Bytes()> make;
    const char* reason;  // part of the error text
  };
  // Patches keep the rest of the stream valid, so the intended check is the one that fires. The
  // cases that replace 8 bytes at kTinyString swap the whole string record, 1 + 4 + 1 + 2 bytes,
  // for a 5-byte reference. The cycle is the shortest possible one: object 1 has a member that
  // refers to object 1.
  const Case cases[] = {
      {"empty input", [] { return Bytes{}; }, "truncated"},
      {"wrong first record", [] { return Set(0, {0x05}); }, "header"},
      {"major version 2", [] { return Set(9, {2}); }, "version"},
      {"minor version 1", [] { return Set(13, {1}); }, "version"},
      {"second header", [] { return BeforeEnd(kHeader); }, "record type 0"},
      {"method call record", [] { return BeforeEnd({0x15}); }, "record type 21"},
      {"untyped class record", [] { return BeforeEnd({0x03}); }, "record type 3"},
      {"object[] record", [] { return BeforeEnd({0x10}); }, "record type 16"},
      {"unknown record", [] { return BeforeEnd({0xFF}); }, "record type 255"},
      {"duplicate object id", [] { return BeforeEnd(Bytes{0x06, 3, 0, 0, 0, 1} + Text("x")); },
       "duplicate object id 3"},
      {"duplicate library id", [] { return BeforeEnd(Bytes{0x0C, 2, 0, 0, 0, 1} + Text("L")); },
       "duplicate library id 2"},
      {"library id never defined", [] { return Set(kTinyLibraryId, {9}); }, "library id 9"},
      {"string longer than input", [] { return Set(kTinyNameLength, {0x7F}); },
       "exceeds the remaining"},
      {"6-byte length prefix",
       [] { return Replace(kTinyStream, kTinyNameLength, 1, {0x80, 0x80, 0x80, 0x80, 0x80, 0}); },
       "longer than 5 bytes"},
      {"5-byte length prefix over 2^31-1",
       [] { return Replace(kTinyStream, kTinyNameLength, 1, {0x80, 0x80, 0x80, 0x80, 0x08}); },
       "above 2^31-1"},
      {"trailing byte", [] { return kTinyStream + Bytes{0x00}; }, "trailing"},
      {"member count beyond input", [] { return Set(kTinyMemberCount, {0xFF, 0xFF, 0xFF, 0x7F}); },
       "member count"},
      {"negative member count", [] { return Set(kTinyMemberCount, {0xFF, 0xFF, 0xFF, 0xFF}); },
       "member count"},
      {"unknown member type", [] { return Set(kTinyTypes, {9}); }, "unknown member type 9"},
      {"object[] member type", [] { return Set(kTinyTypes + 2, {5}); }, "object[]"},
      {"unsupported primitive", [] { return Set(kTinyInfos, {5}); }, "primitive type 5"},
      {"unresolved reference",
       [] { return Replace(kTinyStream, kTinyString, 8, {0x09, 0x63, 0, 0, 0}); },
       "unresolved object id 99"},
      {"string member refers to a class",
       [] { return Replace(kTinyStream, kTinyString, 8, {0x09, 1, 0, 0, 0}); }, "contradicts"},
      {"null run outside an array", [] { return Set(kTinyNull, {0x0D}); }, "null run outside"},
      {"root is a string", [] { return Set(1, {3}); }, "not a class instance"},
      {"cycle", [] { return OneMember(4, kClassC, {0x09, 1, 0, 0, 0, 0x0B}); }, "cyclic"},
      {"primitive array of another type",  // Int32[] member, Boolean[] array
       [] { return ArrayMember(7, {8}, {0x0F, 3, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0x0B}); },
       "contradicts"},
      {"array longer than input",
       [] { return ArrayMember(7, {8}, {0x0F, 3, 0, 0, 0, 0, 0, 0, 0x10, 8}); },
       "exceeds the input"},
      {"negative array length",
       [] { return ArrayMember(6, {}, {0x11, 3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}); },
       "negative array length"},
      {"null run past array end",  // length 2, ObjectNullMultiple256 of 3
       [] { return ArrayMember(6, {}, {0x11, 3, 0, 0, 0, 2, 0, 0, 0, 0x0D, 3, 0x0B}); },
       "past the end"},
      {"huge null run",  // 2^31-1 nulls in 5 bytes
       [] {
         // The array length and the run length agree, so the run does not pass the end of the
         // array. The number of bytes left cannot bound a string array either, since one short
         // record covers many nulls, so the limit on expanded size has to refuse this.
         return ArrayMember(6, {}, {0x11, 3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F,  //
                                    0x0E, 0xFF, 0xFF, 0xFF, 0x7F, 0x0B});
       },
       "expands beyond"},
      {"shared string expanded past the budget", [] { return SharedStrings(200000); },
       "expands beyond"},
      {"multi-dimensional array",  // BinaryArray Rectangular
       [] { return ArrayMember(4, kClassC, {0x07, 3, 0, 0, 0, 2, 2, 0, 0, 0}); },
       "single-dimensional"},
      {"references nested 33 deep", [] { return Nested(33); }, "nested too deeply"},
      {"class records inline 33 deep", [] { return InlineNested(33); }, "nested too deeply"},
      {"input over 5 MiB", [] { return kTinyStream + Bytes(size_t{5} << 20, 0); }, "input larger"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(Decode(c.make(), &error), std::nullopt) << c.name;
    // Being refused is not enough. The reason must match too, or a case could pass because an
    // unrelated check rejected it first.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
  EXPECT_EQ(Decode(Bytes{0x01}), std::nullopt);  // a null error pointer is allowed
}

TEST(NrbfReader, NestingLimitIsThirtyTwoLevels) {
  // The other side of the 33-level refusals above, for both ways of nesting. Together they pin the
  // limit exactly, so a change to it must update both tests.
  EXPECT_TRUE(Decode(Nested(32)));
  EXPECT_TRUE(Decode(InlineNested(32)));
}

TEST(NrbfReader, RefusesEveryTruncation) {
  Bytes bytes = NrbfWriter::Write(GameDataShaped(), kLibrary);
  // Without this check the loop could pass for the wrong reason, with each prefix refused because
  // the full stream was not valid either.
  ASSERT_TRUE(Decode(bytes));
  // Goes from no bytes at all to a stream that lacks just its MessageEnd byte, so cuts fall
  // between records as well as inside numbers, names and length prefixes.
  for (size_t length = 0; length < bytes.size(); ++length) {
    std::string error;
    EXPECT_FALSE(Decode(Bytes(bytes.begin(), bytes.begin() + length), &error)) << length;
    EXPECT_FALSE(error.empty()) << length;
  }
}

}  // namespace
}  // namespace engine
