#include "engine/platform/CommitLog.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Preferences.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class CommitLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("hauler-commitlog-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    ASSERT_TRUE(CommitLog::Open(dir_ / "commits.log", nullptr));
  }
  void TearDown() override {
    CommitLog::Close();
    fs::remove_all(dir_);
  }

  // The log's lines as JSON, in order.
  std::vector<nlohmann::json> Lines() const {
    std::ifstream in(dir_ / "commits.log");
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

  fs::path dir_;
};

struct WriteCase {
  const char* name;
  std::function<void(Preferences&)> write;
  const char* op;
  const char* key;
  std::string content;
};

// Each write of a store on disk gives a begin and a commit line naming it, with the value's text
// as the store reads it back; the store is set up with a value first, which the log leaves out.
TEST_F(CommitLogTest, EachPreferenceWriteIsReportedBeforeAndAfter) {
  const std::vector<WriteCase> cases = {
      {"int", [](Preferences& p) { p.SetInt("coins", -42); }, "set", "coins", "-42"},
      {"float", [](Preferences& p) { p.SetFloat("volume", 0.1f); }, "set", "volume", "0.1"},
      {"string", [](Preferences& p) { p.SetString("name", "a \"b\"\nc"); }, "set", "name", "a \"b\"\nc"},
      {"delete", [](Preferences& p) { p.DeleteKey("seed"); }, "delete", "seed", ""},
      {"clear", [](Preferences& p) { p.DeleteAll(); }, "clear", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CommitLog::Close();
    Preferences store;
    ASSERT_TRUE(store.Open(dir_ / (std::string(c.name) + ".db")));
    store.SetInt("seed", 1);
    fs::remove(dir_ / "commits.log");
    ASSERT_TRUE(CommitLog::Open(dir_ / "commits.log", nullptr));
    c.write(store);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["phase"], "begin");
    EXPECT_EQ(lines[1]["phase"], "commit");
    for (const auto& line : lines) {
      EXPECT_EQ(line["store"], "prefs");
      EXPECT_EQ(line["op"], c.op);
      EXPECT_EQ(line["key"], c.key);
      EXPECT_EQ(line["content"], c.content);
    }
    if (std::string(c.op) == "set") {
      EXPECT_EQ(store.DescribeValue(c.key), c.content);
    }
  }
}

TEST_F(CommitLogTest, AnInMemoryStoreAndAClosedLogReportNothing) {
  Preferences memory;
  memory.Open(":memory:");
  memory.SetInt("coins", 1);
  EXPECT_TRUE(Lines().empty());
  CommitLog::Close();
  EXPECT_FALSE(CommitLog::enabled());
  Preferences disk;
  ASSERT_TRUE(disk.Open(dir_ / "prefs.db"));
  disk.SetInt("coins", 2);
  EXPECT_TRUE(Lines().empty());
}

// A write the database refuses (another program holds the file locked) begins and never
// reports a commit: the log must not claim what the file does not hold.
TEST_F(CommitLogTest, AFailedWriteIsNotReportedCommitted) {
  Preferences store;
  ASSERT_TRUE(store.Open(dir_ / "prefs.db"));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir_ / "prefs.db").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  store.SetInt("coins", 7);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["phase"], "begin");
  EXPECT_EQ(lines[0]["content"], "7");
}

TEST_F(CommitLogTest, AnUnopenableLogSaysWhy) {
  std::string why;
  EXPECT_FALSE(CommitLog::Open(dir_ / "missing-folder" / "commits.log", &why));
  EXPECT_FALSE(why.empty());
}

// The published FNV-1a 64-bit vectors, and one changed byte changing the text.
TEST(CommitLogFingerprint, IsFnv1a64InHex) {
  const auto bytes = [](std::string s) { return std::vector<uint8_t>(s.begin(), s.end()); };
  EXPECT_EQ(CommitLog::Fingerprint(bytes("")), "cbf29ce484222325");
  EXPECT_EQ(CommitLog::Fingerprint(bytes("a")), "af63dc4c8601ec8c");
  EXPECT_EQ(CommitLog::Fingerprint(bytes("foobar")), "85944171f73967e8");
  EXPECT_NE(CommitLog::Fingerprint(bytes("record1")), CommitLog::Fingerprint(bytes("record2")));
}

}  // namespace
}  // namespace engine
