/*
 * Checks StoreModel, which judges from a killed run's write log whether the stored data found
 * afterwards can be explained. Small helpers build log lines, and a table pairs each log with the
 * state before the run, the state found after it and the entries that must be reported. Each case
 * settles the model on the earlier state, applies the log and then checks what was found.
 */
#include "StoreModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds one JSON line with its line end. The values go in unescaped, so they must not contain
// quotes or backslashes.
std::string Line(const char* phase, const char* store, const char* op, const char* key, const char* content) {
  return std::string("{\"phase\":\"") + phase + "\",\"store\":\"" + store + "\",\"op\":\"" + op + "\",\"key\":\"" + key +
         "\",\"content\":\"" + content + "\"}\n";
}
std::string Set(const char* phase, const char* key, const char* value) { return Line(phase, "prefs", "set", key, value); }
// The log names the file by its path, but a snapshot lists it under the store name alone,
// "GameData.dat". Preferences are listed as store and key, like "prefs:coins".
std::string Save(const char* phase, const char* fingerprint) {
  return Line(phase, "GameData.dat", "save", "/d/GameData.dat", fingerprint);
}

struct ModelCase {
  const char* name;
  StoreModel::Snapshot before;  // what the checks of the earlier runs found
  std::string log;              // the killed run's log
  StoreModel::Snapshot found;
  std::vector<std::string> problemEntries;  // entries the check must name, in order
};

// The check against one killed run: what was committed must be there, what had begun may be,
// what earlier runs left and this one did not touch must stay, and nothing else may appear.
TEST(StoreModel, ExplainsWhatAKilledRunLeftOnlyByItsLog) {
  const std::string coins1 = Set("begin", "coins", "1") + Set("commit", "coins", "1");
  // A clear names no key, since it covers every entry of the store. While it is in flight each
  // entry may be there or gone, which is why a case below accepts a lost coins beside a kept name.
  const std::string clear = Line("begin", "prefs", "clear", "", "") + Line("commit", "prefs", "clear", "", "");
  const std::string erase = Line("begin", "prefs", "delete", "coins", "") + Line("commit", "prefs", "delete", "coins", "");
  const StoreModel::Snapshot had = {{"prefs:coins", "1"}};
  const std::vector<ModelCase> cases = {
      {"committed value kept", {}, coins1, {{"prefs:coins", "1"}}, {}},
      {"committed value lost", {}, coins1, {}, {"prefs:coins"}},
      {"older value instead of the committed one", had, Set("begin", "coins", "2") + Set("commit", "coins", "2"), had,
       {"prefs:coins"}},
      {"write in flight: old value", had, Set("begin", "coins", "2"), had, {}},
      {"write in flight: new value", had, Set("begin", "coins", "2"), {{"prefs:coins", "2"}}, {}},
      {"write in flight: another value", had, Set("begin", "coins", "2"), {{"prefs:coins", "3"}}, {"prefs:coins"}},
      {"a value nothing wrote", {}, "", {{"prefs:coins", "1"}}, {"prefs:coins"}},
      {"an earlier run's value lost", had, "", {}, {"prefs:coins"}},
      {"delete committed", had, erase, {}, {}},
      {"delete committed, value still there", had, erase, had, {"prefs:coins"}},
      {"clear in flight", {{"prefs:coins", "1"}, {"prefs:name", "a"}}, Line("begin", "prefs", "clear", "", ""),
       {{"prefs:name", "a"}}, {}},
      {"clear committed, value still there", had, clear, had, {"prefs:coins"}},
      {"clear then a new value", had, clear + Set("begin", "name", "b") + Set("commit", "name", "b"), {{"prefs:name", "b"}},
       {}},
      {"record saved", {}, Save("begin", "aa") + Save("commit", "aa"), {{"GameData.dat", "aa"}}, {}},
      {"record save in flight, file missing", {}, Save("begin", "aa"), {}, {}},
      {"record older than its commit", {{"GameData.dat", "aa"}}, Save("begin", "bb") + Save("commit", "bb"),
       {{"GameData.dat", "aa"}}, {"GameData.dat"}},
      {"record saved, file missing", {}, Save("begin", "aa") + Save("commit", "aa"), {}, {"GameData.dat"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StoreModel model;
    // The earlier state must be in the model before the log is applied, because the log's writes
    // and deletes are judged against it.
    model.Settle(c.before);
    std::string error;
    ASSERT_TRUE(model.Apply(c.log, &error)) << error;
    const auto problems = model.Check(c.found);
    // Equal counts also keep the index into problemEntries within range in the loop below.
    ASSERT_EQ(problems.size(), c.problemEntries.size()) << (problems.empty() ? "" : problems.front());
    // Searching backwards from position 0 matches only at the very start, so a problem has to
    // begin with its entry and a colon, like "prefs:coins:".
    for (std::size_t i = 0; i < problems.size(); ++i)
      EXPECT_EQ(problems[i].rfind(c.problemEntries[i] + ":", 0), 0u) << problems[i];
  }
}

TEST(StoreModel, RefusesALogItCannotRead) {
  // One unreadable line is enough to refuse the log: in the torn case the first line is whole, and
  // Apply must still fail and give a reason.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"torn last line", Set("begin", "coins", "1") + "{\"phase\":\"com"},
      {"not JSON", "coins=1\n"},
      {"a field missing", "{\"phase\":\"commit\",\"store\":\"prefs\",\"key\":\"coins\",\"content\":\"1\"}\n"},
  };
  for (const auto& [name, log] : cases) {
    SCOPED_TRACE(name);
    StoreModel model;
    std::string error;
    EXPECT_FALSE(model.Apply(log, &error));
    EXPECT_FALSE(error.empty());
  }
}

// Settling counts how the writes in flight at the kill ended.
TEST(StoreModel, CountsWritesInFlightThatLanded) {
  StoreModel model;
  std::string error;
  ASSERT_TRUE(model.Apply(Set("begin", "coins", "1") + Set("commit", "coins", "1") + Set("begin", "coins", "2") +
                              Set("begin", "name", "x"),
                          &error));
  // Finding 2 shows that the second write of coins landed although its commit is missing from the
  // log. name was begun but is not found, so it counts as not landed, and the one commit is that
  // of coins = 1.
  model.Settle({{"prefs:coins", "2"}});
  EXPECT_EQ(model.commits(), 1);
  EXPECT_EQ(model.inFlightLanded(), 1);
  EXPECT_EQ(model.inFlightNot(), 1);
}

}  // namespace
