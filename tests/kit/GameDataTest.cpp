/*
 * Checks the game's saved record in its binary form, as JSON and as a file on disk. The first
 * group of tests works mostly in memory, encoding a sample record, bending its tree and decoding
 * it again. The second group runs a handler over a data folder, covering the first start,
 * whole-file replacement, commit reports and damaged files. Both compare whole records, so a field
 * lost on the way shows up as a difference.
 */
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "KitTestEnv.h"
#include "engine/platform/CommitLog.h"
#include "engine/platform/NrbfReader.h"
#include "kit/core/GameConstants_Vantrel.h"
#include "kit/social/GameData.h"
#include "kit/social/GameDataHandler.h"

namespace {

// Filled with values that are easy to lose: a negative count, quotes and a non-ASCII letter, the
// int limits, an empty inner list and an empty string.
GameData Sample() {
  GameData g;
  g.isRated = true;
  g.mSpinClaimedCount = -7;
  g.mNameProfile = "Jörg \"the\" driver";
  g.mMissionsData = {1, 2, 3};
  // Written as a subtraction because 2147483648 does not fit an int, so negating it would give a
  // wider type.
  g.PreviousMissionData = {-2147483647 - 1, 2147483647};
  g.mCharacterWingData = {{{1, 2}}, {{}}};
  g.mDateSeasonEnds = "2025-01-01T00:00:00";
  g.mGameOpenedCount = 99;
  g.TimerVehicleUnlock = "2024-03-05T17:08:09";
  g.miniMoregames = {"com.a.b", ""};
  g.miniMoregamesVersion = 4;
  return g;
}

// A file that cannot be opened reads as no bytes, so a test that cares must check that it exists.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The temporary stream closes when the statement ends, so the bytes can be read back straight
// after the call.
void WriteBytes(const std::filesystem::path& p, const std::vector<uint8_t>& b) {
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

TEST(GameDataForms, KeepsEveryFieldInDeclarationOrder) {
  const auto& fields = GameData::Fields();
  // Adding or removing a field fails here on purpose of the count; the names below pin both ends
  // of the order.
  ASSERT_EQ(fields.size(), 58u);
  EXPECT_STREQ(fields.front().name, "isRated");
  EXPECT_STREQ(fields[fields.size() - 4].name, "mGameOpenedCount");
  EXPECT_STREQ(fields.back().name, "miniMoregamesVersion");
  auto json = engine::ToJson(Sample());
  size_t i = 0;
  // Compares by position, so the JSON must keep insertion order; sorted keys would fail.
  for (const auto& [key, value] : json.items()) EXPECT_EQ(key, fields[i++].name);
  auto tree = Sample().ToNrbf();
  for (size_t m = 0; m < fields.size(); ++m) EXPECT_EQ(tree.members[m].first, fields[m].name);
}

TEST(GameDataForms, RoundTripsThroughTheFileFormAndJson) {
  GameData g = Sample();
  std::string error;
  // Decode gives JSON text, and an empty text means refusal, with the reason in the error.
  std::string json = GameDataHandler::Decode(GameDataHandler::Encode(g), &error);
  ASSERT_FALSE(json.empty()) << error;
  auto back = engine::ParseJson<GameData>(json);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, g);
  EXPECT_EQ(engine::ParseJson<GameData>(engine::ToJson(g).dump()), g);
  EXPECT_EQ(GameDataHandler::Decode(GameDataHandler::Encode(GameData()), &error), engine::ToJson(GameData()).dump());
}

TEST(GameDataForms, TheDecoderMapsMembersByName) {
  auto tree = Sample().ToNrbf();
  // Reversed order, an unknown member and a missing one must all be tolerated. The missing
  // mPlayCount is not set in the sample, so it comes back as its default and the records still
  // match.
  std::reverse(tree.members.begin(), tree.members.end());
  tree.members.emplace_back("mFromANewerVersion", engine::NrbfValue(int32_t{5}));
  tree.members.erase(std::remove_if(tree.members.begin(), tree.members.end(),
                                    [](const auto& m) { return m.first == "mPlayCount"; }),
                     tree.members.end());
  auto json = GameData::NrbfToJson(tree, nullptr);
  ASSERT_TRUE(json);
  EXPECT_EQ(engine::ParseJson<GameData>(json->dump()), Sample());
}

// Unlike a missing or extra member, a wrong root class, a number for a flag or an int list in
// place of texts refuses the whole tree.
TEST(GameDataForms, RefusesTreesOfAnotherShape) {
  auto wrongRoot = Sample().ToNrbf();
  wrongRoot.className = "SaveGame";
  auto wrongType = Sample().ToNrbf();
  for (auto& [name, value] : wrongType.members)
    if (name == "isRated") value = int32_t{1};
  auto wrongList = Sample().ToNrbf();
  for (auto& [name, value] : wrongList.members)
    if (name == "miniMoregames") value = engine::MakeNrbfInt32List({1});
  for (const auto* tree : {&wrongRoot, &wrongType, &wrongList}) {
    std::string error;
    EXPECT_FALSE(GameData::NrbfToJson(*tree, &error));
    EXPECT_FALSE(error.empty());
  }
}

// The fuzz target's seed corpus (valid records and inputs that once broke the decoder) as a
// regression run: each file is refused with a reason, or decodes to a record that survives
// encode and decode unchanged.
TEST(GameDataForms, TheSeedCorpusKeepsTheDecoderInvariants) {
  const auto dir = std::filesystem::path(HAULER_SOURCE_DIR) / "fuzz/corpus/gamedata";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    SCOPED_TRACE(entry.path().filename().string());
    ++files;
    std::string error;
    std::string json = GameDataHandler::Decode(ReadBytes(entry.path()), &error);
    if (json.empty()) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    auto record = engine::ParseJson<GameData>(json);
    ASSERT_TRUE(record);
    EXPECT_EQ(engine::ParseJson<GameData>(GameDataHandler::Decode(GameDataHandler::Encode(*record), &error)), record);
  }
  // An empty folder would otherwise pass without checking anything.
  EXPECT_GT(files, 0);
}

class GameDataFileTest : public KitTest {
 protected:
  GameDataHandler* MakeHandler() { return engine().CreateObject("PluginManager")->AddComponent<GameDataHandler>(); }
  std::filesystem::path file() const { return GameConstants_Vantrel::LocalGameDataPath(); }
};

TEST_F(GameDataFileTest, CreatesSavesAndReloadsTheRecord) {
  GameDataHandler* h = MakeHandler();
  // Adding the component loads nothing yet; the record appears with the first frame.
  EXPECT_FALSE(h->GameData);
  Frames(1);  // start loads, finds nothing, creates and saves
  ASSERT_TRUE(h->GameData);
  EXPECT_EQ(*h->GameData, GameData());
  ASSERT_TRUE(std::filesystem::exists(file()));
  h->GameData = Sample();
  // The pause has to save the assigned record, because the load that follows must bring the sample
  // back.
  engine().SendApplicationPause(true);
  h->InitGameData();
  h->NoInternetLoadGameData();
  EXPECT_EQ(*h->GameData, Sample());
  // A finished save leaves no temporary file behind.
  EXPECT_FALSE(std::filesystem::exists(file().string() + ".tmp"));
  EXPECT_EQ(file().string(), (data_ / "GameData.dat").string());
}

TEST_F(GameDataFileTest, WritesReplaceTheFileWhole) {
  GameDataHandler* h = MakeHandler();
  Frames(1);
  h->GameData = Sample();
  ASSERT_TRUE(h->SetLocalData(file(), *h->GameData));
  auto before = ReadBytes(file());
  // A write that cannot complete (the temporary's place is taken by a folder) leaves the old file.
  std::filesystem::create_directory(file().string() + ".tmp");
  // Changes the content, so that a write getting through would alter the bytes compared below.
  h->GameData->mPlayCount = 5;
  EXPECT_FALSE(h->SetLocalData(file(), *h->GameData));
  EXPECT_EQ(ReadBytes(file()), before);
  std::filesystem::remove(file().string() + ".tmp");
  EXPECT_TRUE(h->SetLocalData(file(), *h->GameData));
  EXPECT_NE(ReadBytes(file()), before);
  h->GameData.reset();
  EXPECT_FALSE(h->SetLocalData(file(), Sample())) << "nothing is written while there is no live record";
}

// A save reports the fingerprint of exactly the bytes it left in the file, and a save that
// fails reports no commit.
TEST_F(GameDataFileTest, SavesAreReportedToTheCommitLogOnlyOnceDurable) {
  GameDataHandler* h = MakeHandler();
  Frames(1);
  // Opened after the first frame, so the save of the newly created record is not among the lines.
  const auto log = data_ / "commits.log";
  ASSERT_TRUE(engine::CommitLog::Open(log, nullptr));
  h->GameData = Sample();
  ASSERT_TRUE(h->SetLocalData(file(), *h->GameData));
  std::filesystem::create_directory(file().string() + ".tmp");
  h->GameData->mPlayCount = 5;
  EXPECT_FALSE(h->SetLocalData(file(), *h->GameData));
  engine::CommitLog::Close();
  std::ifstream in(log);
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  // The good save gives a begin and a commit, the blocked one a begin alone.
  ASSERT_EQ(lines.size(), 3u);
  const std::string saved = engine::CommitLog::Fingerprint(ReadBytes(file()));
  EXPECT_EQ(lines[0]["phase"], "begin");
  EXPECT_EQ(lines[1]["phase"], "commit");
  // The blocked save left the file as it was, so the bytes on disk are still those of the first
  // save.
  EXPECT_EQ(lines[1]["content"], saved);
  EXPECT_EQ(lines[1]["store"], "GameData.dat");
  EXPECT_EQ(lines[1]["op"], "save");
  EXPECT_EQ(lines[2]["phase"], "begin");
  EXPECT_NE(lines[2]["content"], saved);
}

// Bytes of a record whose text member holds bytes that are not UTF-8, as one flipped bit in the
// second byte of the profile name's "ö" (C3 B6 -> C3 F6) makes them.
std::vector<uint8_t> WithFlippedTextBit(GameData g) {
  auto bytes = GameDataHandler::Encode(g);
  const std::vector<uint8_t> name(g.mNameProfile.begin(), g.mNameProfile.end());
  // The name begins 4A C3 B6, so offset 2 from the match is the second byte of the letter, and B6
  // xor 40 is F6. The length is unchanged, leaving the text as the only fault.
  auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
  if (at == bytes.end()) ADD_FAILURE() << "the profile name is not in the stored form";
  else at[2] ^= 0x40;
  return bytes;
}

// rfind from position 0 can match only at the start, so this picks names beginning with the file's
// own name and ".corrupt-".
std::vector<std::filesystem::path> AsideCopies(const std::filesystem::path& file) {
  std::vector<std::filesystem::path> found;
  for (const auto& e : std::filesystem::directory_iterator(file.parent_path()))
    if (e.path().filename().string().rfind(file.filename().string() + ".corrupt-", 0) == 0) found.push_back(e.path());
  return found;
}

TEST_F(GameDataFileTest, AnUnreadableFileIsMovedAsideAndReplacedByANewRecord) {
  auto good = GameDataHandler::Encode(Sample());
  GameData badList = Sample();
  // The byte FF occurs nowhere in UTF-8. Encoding lets it through, and decoding has to refuse it.
  badList.miniMoregames = {std::string("com.\xff.game")};
  // A fixed seed gives the same random bytes on each run.
  std::mt19937 rng(7);
  const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
      {"empty", {}},
      {"cut in half", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
      {"trailing byte", [&] { auto b = good; b.push_back(0); return b; }()},
      {"damaged header", [&] { auto b = good; b[1] ^= 0xff; return b; }()},
      {"random bytes", [&] { std::vector<uint8_t> b(4096); for (auto& x : b) x = static_cast<uint8_t>(rng()); return b; }()},
      {"too large", std::vector<uint8_t>(GameDataHandler::kMaxFileBytes + 1, 0)},
      {"text not UTF-8", WithFlippedTextBit(Sample())},
      {"list text not UTF-8", GameDataHandler::Encode(badList)},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const auto& [what, bytes] = cases[i];
    WriteBytes(file(), bytes);
    std::string error;
    // The oversized case skips the decoder and is checked through the file functions only.
    if (bytes.size() <= GameDataHandler::kMaxFileBytes) {
      EXPECT_EQ(GameDataHandler::Decode(bytes, &error), "") << what;
      EXPECT_FALSE(error.empty()) << what << ": a refusal names its reason";
    }
    EXPECT_EQ(GameDataHandler::getLocalGameData(file()), "") << what;
    // A bare handler outside the scene gets no start call, so the load happens exactly where the
    // test asks for it.
    GameDataHandler h;
    h.NoInternetLoadGameData();
    ASSERT_TRUE(h.GameData) << what;
    EXPECT_EQ(*h.GameData, GameData()) << what;
    EXPECT_FALSE(GameDataHandler::getLocalGameData(file()).empty()) << what << ": the new record is saved";
    auto copies = AsideCopies(file());
    // The folder is not emptied between cases, so the third case expects three copies. Reading and
    // then loading the same bad file must also leave one copy, not two.
    EXPECT_EQ(copies.size(), i + 1) << what << ": every damaged file is kept, none overwritten";
    // The bytes are captured under a new name because lambdas could not capture structured
    // bindings directly before C++20.
    EXPECT_EQ(std::count_if(copies.begin(), copies.end(), [&, &bytes = bytes](const auto& p) { return ReadBytes(p) == bytes; }), 1)
        << what << ": the damaged bytes are kept as they were";
  }
}

// A first start is not damage: the new record is saved, but no copy may appear beside it.
TEST_F(GameDataFileTest, AMissingFileLeavesNothingAside) {
  GameDataHandler h;
  h.NoInternetLoadGameData();
  EXPECT_TRUE(std::filesystem::exists(file()));
  EXPECT_TRUE(AsideCopies(file()).empty());
}

}  // namespace
