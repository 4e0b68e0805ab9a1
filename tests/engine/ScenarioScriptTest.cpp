/*
 * Tests the scenario language from parsing to execution. Scripts are parsed into commands and
 * given to a runner, whose host callbacks load a scene and step a real engine at 60 frames per
 * second. A frame counter published as a probe lets the scripts themselves measure how long the
 * runner took. The runner writes JSON into a string stream, and its return value is 1 when a
 * command failed and 0 when all passed.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/automation/Probes.h"
#include "engine/automation/ScenarioRunner.h"
#include "engine/automation/ScenarioScript.h"
#include "engine/core/Engine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Network.h"
#include "engine/platform/Preferences.h"

using namespace engine;

namespace {

struct RunnerFixture : ::testing::Test {
  void SetUp() override {
    Probes::RegisterEngineProbes();
    // The probe reads the fixture's counter through this, so it is valid only during the test that
    // registered it and is set again for each one.
    Probes::RegisterField("Test.counter", [this] { return ProbeText(counter); });
    engine.scenes().Register("Main", [](Scene&) {});
  }
  int Run(const std::string& script) {
    ScenarioRunner::Host host;
    // The counter goes up after the engine's frame, so between frames it equals the number of
    // frames completed. It is not reset between two runs in one test.
    host.frame = [this] {
      engine.Frame(1.0f / 60.0f);
      ++counter;
    };
    host.beforeFirstFrame = [this] {
      startedAtCounter = counter;
      engine.scenes().LoadSceneNow("Main");
    };
    ScenarioRunner runner(host, out);
    return runner.Run(ScenarioScript::Parse(script, "t.txt"));
  }
  Engine engine;
  int counter = 0;
  // Stays at -1 if the start-up callback never runs, which is distinct from running at frame 0.
  int startedAtCounter = -1;
  std::ostringstream out;
};

TEST(ScenarioScriptTest, RejectsMalformedLinesWithTheirNumber) {
  // Probe names are checked during parsing, so the engine's probes must be registered before the
  // first script is read.
  Engine engine;
  Probes::RegisterEngineProbes();
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {"wait 1\nfly away\n", "t.txt:2: unknown command 'fly'"},
      {"expect scene === Menu", "t.txt:1: expect: unknown operator '==='"},
      {"expect nosuch == 1", "unknown probe 'nosuch'"},
      {"expect pref == 1", "t.txt:1: expect: expected OP VALUE"},
      {"# ok\n\nwait abc", "t.txt:3: wait: expected SECONDS"},
      {"frames -2", "frames: expected a frame count"},
      {"key Up sideways", "key: expected down, up or tap"},
      {"pointer down 10", "pointer: expected 3 argument(s)"},
      {"set-pref A int 1.5", "set-pref: expected an integer"},
      {"expect log \"unterminated == true", "unterminated quote"},
      {"wait-until scene == A timeout", "expected 'timeout SECONDS'"},
      {"dump scene extra", "dump: unexpected text"},
  };
  for (const auto& c : cases) {
    try {
      ScenarioScript::Parse(c.script, "t.txt");
      ADD_FAILURE() << "accepted: " << c.script;
    } catch (const ScenarioError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(ScenarioScriptTest, TokenizerKeepsQuotedWordsTogether) {
  bool ok = false;
  // The quotes join three words into one token and are dropped themselves, and everything from the
  // # on is ignored.
  auto t = ScenarioScript::Tokenize(R"(expect text-visible "Get extra 30secs" == true # note)", ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(t, (std::vector<std::string>{"expect", "text-visible", "Get extra 30secs", "==", "true"}));
}

// Two numbers are compared by value, so 9 < 10 holds although "9" sorts after "10" as text.
// Ordering needs numbers on both sides: "Pause" < "Q" is false even though P comes before Q.
TEST(ScenarioScriptTest, ComparesNumbersNumericallyAndTextExactly) {
  struct Case {
    const char *actual, *op, *expected;
    bool result;
  } cases[] = {
      {"10", "==", "10.0", true}, {"9", "<", "10", true},      {"10", ">=", "10", true},
      {"abc", "==", "abc", true}, {"abc", "!=", "abd", true}, {"Pause", "<", "Q", false},
      {"{\"a\":1}", "contains", "\"a\"", true}, {"0.5", "<=", "0.25", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ScenarioRunner::Compare(c.actual, c.op, c.expected), c.result) << c.actual << c.op << c.expected;
}

TEST_F(RunnerFixture, LeadingCommandsShapeStartUpAndExpectsPrintJson) {
  int status = Run(
      "net offline\n"
      "clock set 2026-03-01T23:59:30\n"
      "set-pref Coins int 42\n"
      "expect pref Coins == 42\n"
      "wait 1\n"
      "expect field Test.counter == 60\n"
      "expect scene == Main\n"
      "expect field Test.counter > 100\n");
  EXPECT_EQ(status, 1);
  EXPECT_EQ(startedAtCounter, 0) << "start-up ran before any frame";
  EXPECT_FALSE(Network::IsReachable());
  std::string text = out.str();
  EXPECT_NE(text.find(R"({"line":4,"cmd":"expect","ok":true,"probe":"pref Coins","actual":"42"})"), std::string::npos) << text;
  EXPECT_NE(text.find(R"({"line":8,"cmd":"expect","ok":false,"probe":"field Test.counter","actual":"60"})"), std::string::npos) << text;
  // The clock ran one second with the frames.
  EXPECT_EQ(Clock::Now().ToIso(), "2026-03-01T23:59:31");
}

TEST_F(RunnerFixture, WaitUntilStopsAsSoonAsTheConditionHoldsOrTimesOut) {
  // The second command finds exactly 30, so the condition is tested after each frame and no extra
  // frame runs once it holds.
  EXPECT_EQ(Run("wait-until field Test.counter >= 30\nexpect field Test.counter == 30\n"), 0) << out.str();
  // Empties the output so that the search below sees the second run only. The counter never goes
  // below 0, so that run can end only by its timeout.
  out.str("");
  EXPECT_EQ(Run("wait-until field Test.counter < 0 timeout 0.5\n"), 1);
  EXPECT_NE(out.str().find(R"("cmd":"wait-until","ok":false)"), std::string::npos) << out.str();
}

TEST_F(RunnerFixture, UnavailableCommandsAndQuit) {
  // The script still parses with the command gone; the failure comes when it is run.
  ScenarioRunner::UnregisterCommand("click");
  EXPECT_EQ(Run("click Play\nquit\nexpect scene == Nowhere\n"), 1);
  EXPECT_NE(out.str().find("click is not available"), std::string::npos);
  EXPECT_EQ(out.str().find("Nowhere"), std::string::npos) << "nothing runs after quit";
}

TEST_F(RunnerFixture, ClockAdvanceAndUnknownField) {
  // Advancing by 7200 seconds, two hours, carries the date over the end of the year. An unknown
  // field name is accepted by the parser and fails when it is read, unlike an unknown probe.
  EXPECT_EQ(Run("clock set 2026-12-31T23:00:00\nclock advance 7200\nexpect field No.such == 1\n"), 1);
  EXPECT_EQ(Clock::Now().ToIso(), "2027-01-01T01:00:00");
  EXPECT_NE(out.str().find("has no value"), std::string::npos);
}

}  // namespace
