/*
 * Checks a settings store kept in an SQLite file: typed reads, persistence, recovery from unusable
 * files and the fallback to memory. Each test gets its own temporary folder, and most open the
 * store, write, and open it again so that the values must come from disk. Helpers that bypass the
 * store, through raw SQLite connections or plain bytes, prepare damaged files and inspect the
 * result. The log history and the current store instance are shared by the whole process, so the
 * fixture clears the former and a test of its own covers the latter.
 */
#include "engine/platform/Preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// A file that does not exist gives an empty string, which the comparison of -wal companions relies
// on.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream is closed at the end of the statement, so the bytes are on file before the
// caller goes on.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on the file through a connection of its own, as another program would.
void RawExec(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // The message is copied before SQLite's buffer is freed, and the connection is closed before the
  // assertion, because a failing ASSERT leaves the function at once.
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Returns -1 when the query yields no row. DamagePage depends on that: an unknown tree name gives
// root -1 and stops at its check.
int QueryInt(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
  const int value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return value;
}

// Fills a store with a few pages of values, then overwrites the root page of one b-tree.
void DamagePage(const fs::path& file, const std::string& tree) {
  {
    // The block ends the store before the file is edited. While a connection is open, recent pages
    // may exist only in the -wal file; closing the last connection folds them into the main file,
    // where the damage has to land.
    Preferences store;
    store.Open(file);
    for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'v'));
  }
  const int pageSize = QueryInt(file, "PRAGMA page_size");
  const int root = QueryInt(file, "SELECT rootpage FROM sqlite_schema WHERE name = '" + tree + "'");
  // SQLite numbers pages from 1, and page 1 holds the file header and the schema. Damage there
  // would make the whole file unreadable and not test a single broken tree.
  ASSERT_GT(root, 1);
  std::string bytes = ReadBytes(file);
  // With 4096-byte pages, root page 3 starts at (3 - 1) * 4096 = 8192.
  const auto start = static_cast<std::size_t>(root - 1) * pageSize;
  ASSERT_LE(start + pageSize, bytes.size());
  std::fill_n(bytes.begin() + start, pageSize, '\xff');
  WriteBytes(file, bytes);
}

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the XXXXXX in place, so it needs a writable buffer and the result is read
    // back from the same string.
    std::string pattern = (fs::temp_directory_path() / "hauler-prefs-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // The data folder is deliberately not created here, since Open has to do that. Tests that
    // place a file there first create the folder themselves.
    file_ = dir_ / "data" / "prefs.db";
    // Messages left by an earlier test would otherwise satisfy the Log::Contains checks.
    Log::ClearHistory();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Files the store moved aside, main files only (companions end in -wal/-shm).
  std::vector<fs::path> AsideFiles() const {
    std::vector<fs::path> found;
    // Throws if the folder does not exist, so call this only once Open or the test has created it.
    for (const auto& entry : fs::directory_iterator(file_.parent_path())) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("prefs.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
        found.push_back(entry.path());
    }
    return found;
  }

  fs::path dir_;
  fs::path file_;
};

// One value with the text DescribeValue must give for it. The type held by the value decides which
// setter is used and which getter must find it.
struct TypedCase {
  const char* name;
  Preferences::Value value;
  std::string description;
};

// Bit equality, so NaN and the sign of zero count too.
void ExpectSameValue(const Preferences& store, const std::string& key, const TypedCase& c) {
  // The defaults occur in none of the cases, so a getter that returns one has plainly not found a
  // value of its type.
  constexpr int kIntDef = -7;
  constexpr float kFloatDef = -7.5f;
  const std::string kStringDef = "default";
  // The index follows the order of the types in Value: 0 is int, 1 is float, 2 is string.
  // Reordering them would break the std::get calls below. For 42 the index is 0, so GetInt must
  // give 42 while GetFloat and GetString give their defaults.
  const std::size_t kind = c.value.index();
  EXPECT_EQ(store.GetInt(key, kIntDef), kind == 0 ? std::get<0>(c.value) : kIntDef);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(key, kFloatDef)),
            std::bit_cast<std::uint32_t>(kind == 1 ? std::get<1>(c.value) : kFloatDef));
  EXPECT_EQ(store.GetString(key, kStringDef), kind == 2 ? std::get<2>(c.value) : kStringDef);
  EXPECT_TRUE(store.HasKey(key));
  EXPECT_EQ(store.DescribeValue(key), c.description);
}

TEST_F(PreferencesTest, TypedValuesReadBackOnlyAsTheirTypeBeforeAndAfterReopen) {
  // The numbers include both ends of the int range, the largest float and the smallest one above
  // zero. SQLite turns a NaN bound as a real into NULL, so that row would not survive a plain
  // round trip. The s suffix keeps the full length of "a\0b"; as a plain literal it would end
  // after the a.
  const std::vector<TypedCase> cases = {
      {"int", 42, "42"},
      {"int_min", std::numeric_limits<int>::min(), "-2147483648"},
      {"int_max", std::numeric_limits<int>::max(), "2147483647"},
      {"zero_int", 0, "0"},
      {"half", 0.5f, "0.5"},
      {"tenth", 0.1f, "0.1"},
      {"negative_zero", -0.0f, "-0"},
      {"large_float", 3.4028235e38f, "3.4028235e+38"},
      {"tiny_float", 1e-45f, "1e-45"},
      {"nan", std::numeric_limits<float>::quiet_NaN(), "nan"},
      {"text", "hello"s, "hello"},
      {"empty_text", ""s, ""},
      {"unicode", "Lkw \xc3\xbc\xc3\x9f \xe2\x82\xac"s, "Lkw \xc3\xbc\xc3\x9f \xe2\x82\xac"},
      {"embedded_nul", "a\0b"s, "a\0b"s},
  };
  {
    Preferences store;
    ASSERT_TRUE(store.Open(file_));
    for (const auto& c : cases) {
      std::visit([&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, int>) store.SetInt(c.name, v);
        else if constexpr (std::is_same_v<T, float>) store.SetFloat(c.name, v);
        else store.SetString(c.name, v);
      }, c.value);
    }
    // A second loop, after all writes, also catches a write that disturbs another key.
    for (const auto& c : cases) {
      SCOPED_TRACE("same session: "s + c.name);
      ExpectSameValue(store, c.name, c);
    }
  }
  Preferences reopened;
  ASSERT_TRUE(reopened.Open(file_));
  for (const auto& c : cases) {
    SCOPED_TRACE("after reopen: "s + c.name);
    ExpectSameValue(reopened, c.name, c);
  }
  // Unusual values such as NaN must not be taken for damage when the file is read again.
  EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(PreferencesTest, ReadingAMissingKeyGivesTheDefaultAndStoresNothing) {
  Preferences store;
  ASSERT_TRUE(store.Open(file_));
  EXPECT_EQ(store.GetInt("absent", 11), 11);
  EXPECT_EQ(store.GetFloat("absent", 2.25f), 2.25f);
  EXPECT_EQ(store.GetString("absent", "fallback"), "fallback");
  EXPECT_FALSE(store.HasKey("absent"));
  EXPECT_EQ(store.DescribeValue("absent"), std::nullopt);
  // Opening again reloads from the file, which shows that the defaults handed out above were not
  // written to it.
  ASSERT_TRUE(store.Open(file_));
  EXPECT_FALSE(store.HasKey("absent"));
}

TEST_F(PreferencesTest, WritingAnotherTypeReplacesTheValue) {
  {
    Preferences store;
    ASSERT_TRUE(store.Open(file_));
    store.SetInt("mixed", 3);
    store.SetString("mixed", "three");
    // A key holds one value whatever its type, so the string removes the earlier 3 instead of
    // hiding it.
    EXPECT_EQ(store.GetInt("mixed", -1), -1);
    store.SetInt("count", 1);
    store.SetInt("count", 2);
  }
  Preferences store;
  ASSERT_TRUE(store.Open(file_));
  EXPECT_EQ(store.GetString("mixed", ""), "three");
  EXPECT_EQ(store.GetInt("mixed", -1), -1);
  EXPECT_EQ(store.GetInt("count", -1), 2);
}

TEST_F(PreferencesTest, DeletesAreImmediateAndPersist) {
  Preferences store;
  ASSERT_TRUE(store.Open(file_));
  store.SetInt("a", 1);
  store.SetFloat("b", 2.0f);
  store.SetString("c", "3");
  store.DeleteKey("b");
  // Deleting a key that does not exist must leave the others alone and do no harm.
  store.DeleteKey("never-set");
  EXPECT_TRUE(store.HasKey("a"));
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_EQ(store.GetFloat("b", 9.0f), 9.0f);

  ASSERT_TRUE(store.Open(file_));
  EXPECT_EQ(store.GetInt("a", 0), 1);
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_EQ(store.GetString("c", ""), "3");

  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_FALSE(store.HasKey("c"));
  // Written after the clear, so the next Open must find this key and none of the older ones.
  store.SetInt("after", 5);
  ASSERT_TRUE(store.Open(file_));
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_FALSE(store.HasKey("c"));
  EXPECT_EQ(store.GetInt("after", 0), 5);
}

TEST_F(PreferencesTest, OpenCreatesTheFolderAndUsesWriteAheadLogging) {
  ASSERT_FALSE(fs::exists(file_.parent_path()));
  Preferences store;
  ASSERT_TRUE(store.Open(file_));
  store.SetInt("k", 1);
  EXPECT_TRUE(fs::exists(file_));
  // SQLite removes the -wal file when the last connection closes cleanly, so this is checked while
  // the store is still open.
  EXPECT_TRUE(fs::exists(file_.string() + "-wal"));

  // The journal mode is recorded in the database file, so a separate connection can confirm it
  // independently of the store.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

struct DamageCase {
  const char* name;
  std::function<void(const fs::path&)> damage;
};

TEST_F(PreferencesTest, UnusableFileIsMovedAsideAndAFreshStoreWorks) {
  const std::string garbage(8192, '\x5a');
  const std::vector<DamageCase> cases = {
      {"garbage bytes with companions",
       [&](const fs::path& f) {
         WriteBytes(f, garbage);
         WriteBytes(f.string() + "-wal", "wal garbage");
         WriteBytes(f.string() + "-shm", "shm garbage");
       }},
      {"foreign table layout",
       [](const fs::path& f) { RawExec(f, "CREATE TABLE prefs(name TEXT, data BLOB); PRAGMA user_version=1;"); }},
      {"foreign database",
       [](const fs::path& f) { RawExec(f, "CREATE TABLE scores(player TEXT, points INTEGER);"); }},
      {"newer schema version",
       [](const fs::path& f) {
         { Preferences store; store.Open(f); }
         // The store creates a valid file first, so the version number is the one thing wrong with
         // it.
         RawExec(f, "PRAGMA user_version=9;");
       }},
      {"value not of its recorded type",
       [](const fs::path& f) {
         { Preferences store; store.Open(f); }
         // The table is the store's own and the row fits its columns; the fault shows only when
         // the text is compared with the type recorded beside it.
         RawExec(f, "INSERT INTO prefs VALUES('coins', 0, 'many');");
       }},
      {"damaged table page", [](const fs::path& f) { DamagePage(f, "prefs"); }},
      // Reading the values never touches the key index; only the integrity check sees this.
      {"damaged key index", [](const fs::path& f) { DamagePage(f, "sqlite_autoindex_prefs_1"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty folder, so the one aside file counted below belongs to this
    // case.
    fs::remove_all(file_.parent_path());
    fs::create_directories(file_.parent_path());
    c.damage(file_);
    // Read before Open, because Open moves the file and puts a new one in its place.
    const std::string original = ReadBytes(file_);
    const std::string originalWal = ReadBytes(file_.string() + "-wal");
    Log::ClearHistory();

    // The suffix of the aside file is a Unix time in seconds, so it must lie between this moment
    // and the time of the check.
    const auto before = std::time(nullptr);
    Preferences store;
    EXPECT_TRUE(store.Open(file_));
    EXPECT_TRUE(Log::Contains("[error] Preferences: " + file_.string() + " is unusable"));

    const auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    const std::string stamp = aside[0].filename().string().substr(std::string("prefs.db.corrupt-").size());
    EXPECT_GE(std::stoll(stamp), before);
    EXPECT_LE(std::stoll(stamp), std::time(nullptr));
    EXPECT_EQ(fs::file_size(aside[0]), original.size());
    if (original == garbage) {
      EXPECT_EQ(ReadBytes(aside[0]), garbage);
    }
    // Where the damage left no -wal file both sides are empty strings, so the comparison also
    // shows that no contents appeared from nowhere.
    EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), originalWal);

    // These keys were written by some of the damage cases. Nothing is salvaged from an unusable
    // file, not even values that could still be read.
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_FALSE(store.HasKey("key1"));
    store.SetInt("after", 17);
    ASSERT_TRUE(store.Open(file_));
    EXPECT_EQ(store.GetInt("after", 0), 17);
    // Still one, because the second Open found the replacement healthy and moved nothing.
    EXPECT_EQ(AsideFiles().size(), 1u);
  }
}

TEST_F(PreferencesTest, EmptyFileIsAFreshStoreNotDamage) {
  fs::create_directories(file_.parent_path());
  // SQLite accepts a file of zero length as an empty database, so nothing is lost by using it in
  // place.
  WriteBytes(file_, "");
  Preferences store;
  ASSERT_TRUE(store.Open(file_));
  store.SetInt("k", 4);
  ASSERT_TRUE(store.Open(file_));
  EXPECT_EQ(store.GetInt("k", 0), 4);
  EXPECT_TRUE(AsideFiles().empty());
  EXPECT_FALSE(Log::Contains("unusable"));
}

// A lock passes, and the data behind it is intact. Moving the file aside would cost the player
// their values, so Open reports failure and the store works from memory for the time being.
TEST_F(PreferencesTest, StoreLockedByAnotherProgramIsLeftInPlace) {
  {
    Preferences store;
    ASSERT_TRUE(store.Open(file_));
    store.SetInt("coins", 250);
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
            SQLITE_OK);

  Preferences store;
  EXPECT_FALSE(store.Open(file_));
  EXPECT_TRUE(AsideFiles().empty());
  EXPECT_TRUE(Log::Contains("kept in memory"));
  store.SetInt("session", 3);  // usable for this run
  EXPECT_EQ(store.GetInt("session", 0), 3);

  // The lock must be gone before the store opens again. Finding 250 then proves that the file was
  // left untouched.
  sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  ASSERT_TRUE(store.Open(file_));
  EXPECT_EQ(store.GetInt("coins", 0), 250);
}

TEST_F(PreferencesTest, UncreatableLocationFallsBackToMemory) {
  // A plain file takes the folder's name, so the folder cannot be created and the database has
  // nowhere to go.
  WriteBytes(dir_ / "data", "a file where the folder should be");
  Preferences store;
  EXPECT_FALSE(store.Open(file_));
  EXPECT_TRUE(Log::Contains("kept in memory"));
  store.SetString("name", "driver");
  EXPECT_EQ(store.GetString("name", ""), "driver");
}

TEST_F(PreferencesTest, InstanceIsTheStoreSetOrAnInMemoryOneOfTheEngine) {
  {
    Engine engine;
    Preferences& fallback = Preferences::Instance();
    // Written through one call and read through another, which shows that the fallback is one
    // lasting store and not a new one for each call.
    fallback.SetInt("probe", 8);
    EXPECT_EQ(Preferences::Instance().GetInt("probe", 0), 8);
    {
      Preferences store;
      ASSERT_TRUE(store.Open(file_));
      Preferences::SetInstance(&store);
      EXPECT_EQ(&Preferences::Instance(), &store);
      EXPECT_FALSE(Preferences::Instance().HasKey("probe"));
    }
    // A destroyed store is never handed out.
    EXPECT_EQ(&Preferences::Instance(), &fallback);
    // Declared after the engine, so it is destroyed first while it is still the current instance.
    Preferences store;
    ASSERT_TRUE(store.Open(file_));
    Preferences::SetInstance(&store);
  }
  // A new engine starts on its own empty in-memory store, whatever the last one was given.
  Engine engine;
  EXPECT_FALSE(Preferences::Instance().HasKey("probe"));
}

// A child process writes and acknowledges; the parent kills it at once and checks the file.
TEST_F(PreferencesTest, AcknowledgedWriteSurvivesSigkill) {
  for (int round = 1; round <= 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child leaves through _exit or by signal only. Returning from the test would run the
      // fixture's cleanup in the child and delete the folder the parent is using.
      close(pipeFds[0]);
      Preferences store;
      if (!store.Open(file_)) _exit(2);
      store.SetInt("counter", round);
      store.SetString("label", "round " + std::to_string(round));
      const char ack = 1;
      if (write(pipeFds[1], &ack, 1) != 1) _exit(3);
      // Keeps the store open until the kill, so neither its destructor nor a clean close can help
      // the data reach the disk.
      for (;;) pause();
    }
    // With the parent's copy of the write end closed, read returns 0 if the child dies early.
    // Otherwise it would wait forever.
    close(pipeFds[1]);
    char ack = 0;
    const ssize_t got = read(pipeFds[0], &ack, 1);
    // The child is killed and reaped and the pipe closed before any assertion, so that a failing
    // round leaves no process or descriptor behind.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeFds[0]);
    ASSERT_EQ(got, 1) << "child did not acknowledge its write";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    Preferences reopened;
    ASSERT_TRUE(reopened.Open(file_));
    // The number changes with each round, so a value left from the round before cannot pass.
    ASSERT_EQ(reopened.GetInt("counter", -1), round);
    ASSERT_EQ(reopened.GetString("label", ""), "round " + std::to_string(round));
  }
  EXPECT_TRUE(AsideFiles().empty());
}

}  // namespace
}  // namespace engine
