// The cloud merge as a table: blank copies count as empty, a damaged cloud copy is never replaced
// by a blank record, and when both hold data the one that changed since the last merge wins.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Preferences.h"
#include "kit/social/CloudRecord.h"

namespace {

using O = CloudRecord::Outcome;

// One case: the three texts and two times that go in, then the outcome and upload flag expected
// back.
struct Row {
  const char* what;
  std::string local, cloud, base;
  long long localChanged, cloudModified;
  O outcome;
  bool write;
};

TEST(CloudRecordTest, DecidesByTheTable) {
  engine::Engine engine;
  std::string live;
  // The four callbacks stand in for a real record: read the live text, give a blank one, check a
  // text, and put a merged text in place.
  CloudRecord record("Test", {[&] { return live; }, [] { return std::string("{}"); },
                              [](const std::string& t) -> std::optional<std::string> {
                                // Only a leading brace counts as readable, so "garbage" plays the
                                // damaged copy.
                                if (t.empty() || t.front() != '{') return std::nullopt;
                                return t;
                              },
                              [&](const std::string& t) { live = t; }});
  const Row rows[] = {
      {"both empty: the new record goes up", "{}", "", "", 0, 0, O::empty, true},
      {"new device takes the cloud copy", "{}", "{\"c\":1}", "", 0, 5, O::cloud, false},
      {"a blank record never goes over a damaged copy", "{}", "garbage", "", 0, 5, O::empty, false},
      {"real data replaces a damaged copy", "{\"a\":1}", "garbage", "", 0, 5, O::local, true},
      {"only local data", "{\"a\":1}", "", "", 0, 0, O::local, true},
      {"same on both sides", "{\"a\":1}", "{\"a\":1}", "", 0, 5, O::local, false},
      {"only the cloud changed since the merge", "{\"a\":1}", "{\"a\":2}", "{\"a\":1}", 0, 5, O::cloud, false},
      {"only the local copy changed", "{\"a\":3}", "{\"a\":1}", "{\"a\":1}", 9, 5, O::local, true},
      {"both changed, local later", "{\"a\":3}", "{\"a\":2}", "{\"a\":1}", 9, 5, O::local, true},
      {"both changed, cloud later", "{\"a\":3}", "{\"a\":2}", "{\"a\":1}", 4, 5, O::cloud, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Clears the stored values first, so that no base or change time from the previous row decides
    // this one.
    engine::Preferences::Instance().DeleteAll();
    record.SetBase(r.base);
    // Written straight to the store, after the clearing, so that the row and not the clock sets
    // when the local copy changed.
    engine::Preferences::Instance().SetString("CloudSave.Test.changed", std::to_string(r.localChanged));
    live = r.local;
    CloudRecord::Decision d = record.Decide(r.cloud, r.cloudModified);
    EXPECT_EQ(CloudRecord::ToString(d.outcome), std::string(CloudRecord::ToString(r.outcome)));
    EXPECT_EQ(d.writeCloud, r.write);
    record.Apply(d, r.cloud);
    EXPECT_EQ(live, r.outcome == O::cloud ? r.cloud : r.local);
    // Whichever side won, the merged text becomes the new base. In "both changed, cloud later" the
    // base moves from a=1 to a=2.
    EXPECT_EQ(record.base(), live);
  }
}

}  // namespace
