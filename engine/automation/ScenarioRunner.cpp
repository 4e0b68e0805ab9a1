/*
 * Runs a list of scripted commands against a host program and returns 0 when all succeed,
 * otherwise 1. Run passes each command to Execute, which handles the built-in names itself and
 * looks up the rest in a handler table kept in the live engine. AdvanceFrames steps the host by
 * whole frames, while values are read through Probes and judged by Compare. StartIfNeeded runs the
 * host's start hook once, at the first command that needs a running program, so preferences,
 * network and clock can be set before it. Once stop_ is set, no further commands or frames run.
 */
#include "engine/automation/ScenarioRunner.h"

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/automation/Probes.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Time.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Network.h"
#include "engine/platform/Preferences.h"

namespace engine {
namespace {

constexpr double kDefaultWaitUntilTimeout = 30.0;

// Accepts the text only if strtod consumes it whole: 12.5 is a number, 12abc and the empty string
// are not.
bool AsNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end && *end == '\0';
}

// PROBE [ARG] starting at args[0]; returns where the rest begins.
size_t SplitProbe(const ScenarioCommand& c, std::string& probe, std::string& arg) {
  // For pref KEY == 3 the operator is at index 2, for scene == Menu at index 1; the command must
  // already hold the words its probe needs.
  probe = c.args[0];
  if (Probes::TakesArgument(probe)) {
    arg = c.args[1];
    return 2;
  }
  arg.clear();
  return 1;
}

}  // namespace

namespace {

struct CommandTable : EngineState {
  std::map<std::string, ScenarioRunner::CommandHandler> handlers;
};

}  // namespace

std::map<std::string, ScenarioRunner::CommandHandler>& ScenarioRunner::handlers() {
  return Engine::Get().State<CommandTable>().handlers;
}

bool ScenarioRunner::HasCommand(const std::string& name) {
  const CommandTable* t = Engine::FindCurrent<CommandTable>();
  return t && t->handlers.count(name) > 0;
}

void ScenarioRunner::RegisterCommand(const std::string& name, CommandHandler handler) {
  handlers()[name] = std::move(handler);
}

void ScenarioRunner::UnregisterCommand(const std::string& name) { handlers().erase(name); }

bool ScenarioRunner::Compare(const std::string& actual, const std::string& op, const std::string& expected) {
  if (op == "contains") return actual.find(expected) != std::string::npos;
  double a, b;
  // Two numbers compare by value, so 1.0 == 1 holds; other texts can only be tested for being
  // equal or different.
  if (AsNumber(actual, a) && AsNumber(expected, b)) {
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    if (op == ">=") return a >= b;
    return false;
  }
  if (op == "==") return actual == expected;
  if (op == "!=") return actual != expected;
  return false;  // ordering needs numbers
}

void ScenarioRunner::StartIfNeeded() {
  if (started_) return;
  // Set before the hook runs, so a nested call cannot run it again.
  started_ = true;
  if (host_.beforeFirstFrame) host_.beforeFirstFrame();
}

void ScenarioRunner::AdvanceFrames(long frames) {
  StartIfNeeded();
  for (long i = 0; i < frames && !stop_; ++i) {
    host_.frame();
    if (host_.quitting && host_.quitting()) stop_ = true;
  }
}

void ScenarioRunner::Report(const ScenarioCommand& c, bool ok, const std::string& probe, const std::string& actual,
                            const std::string& error) {
  nlohmann::ordered_json j;
  j["line"] = c.line;
  j["cmd"] = c.name;
  if (c.name != "dump") j["ok"] = ok;
  if (!probe.empty()) j["probe"] = probe;
  if (error.empty()) {
    j["actual"] = actual;
  } else {
    j["error"] = error;
  }
  out_ << j.dump() << std::endl;
}

bool ScenarioRunner::ExpectOrDump(const ScenarioCommand& c, bool expect) {
  StartIfNeeded();
  std::string probe, arg, error;
  size_t at = SplitProbe(c, probe, arg);
  std::string label = arg.empty() ? probe : probe + " " + arg;
  auto value = Probes::Read(probe, arg, &error);
  if (!value) {
    Report(c, false, label, "", error);
    return false;
  }
  bool ok = !expect || Compare(*value, c.args[at], c.args[at + 1]);
  Report(c, ok, label, *value, "");
  return ok;
}

bool ScenarioRunner::WaitUntil(const ScenarioCommand& c) {
  StartIfNeeded();
  std::string probe, arg, error;
  size_t at = SplitProbe(c, probe, arg);
  double timeout = kDefaultWaitUntilTimeout;
  // A time limit takes two more words, and only the second is read: in scene == Menu timeout 5, at
  // is 1 and the limit is args[4].
  bool hasTimeout = at + 2 < c.args.size();
  if (hasTimeout) timeout = std::strtod(c.args[at + 3].c_str(), nullptr);
  // The limit is counted in frames, not real time: 30 s at 1/60 s a frame is 1800 frames.
  long maxFrames = std::lround(timeout / host_.frameDt);
  std::string last;
  for (long i = 0;; ++i) {
    auto value = Probes::Read(probe, arg, &error);
    if (value && Compare(*value, c.args[at], c.args[at + 1])) return true;
    if (value) last = *value;
    // Tested after the comparison, so the value is checked once before the first frame and again
    // after the last.
    if (i >= maxFrames || stop_) break;
    AdvanceFrames(1);
  }
  Report(c, false, arg.empty() ? probe : probe + " " + arg, last, error.empty() ? "timed out after " + ProbeText(timeout) + " s" : error);
  return false;
}

bool ScenarioRunner::SetPref(const ScenarioCommand& c) {
  auto& prefs = Preferences::Instance();
  const std::string& key = c.args[0];
  if (c.args[1] == "int") prefs.SetInt(key, std::atoi(c.args[2].c_str()));
  else if (c.args[1] == "float") prefs.SetFloat(key, std::strtof(c.args[2].c_str(), nullptr));
  else prefs.SetString(key, c.args[2]);
  return true;
}

bool ScenarioRunner::ClockCommand(const ScenarioCommand& c, std::string& error) {
  if (c.args[0] == "advance") {
    Clock::Advance(std::llround(std::strtod(c.args[1].c_str(), nullptr)));
    return true;
  }
  auto when = DateTime::ParseIso(c.args[1]);
  if (!when) {
    error = "clock set: expected YYYY-MM-DDTHH:MM:SS";
    return false;
  }
  Clock::Set(*when);
  return true;
}

bool ScenarioRunner::Execute(const ScenarioCommand& c) {
  const std::string& n = c.name;
  std::string error;
  if (n == "wait") {
    double s = std::strtod(c.args[0].c_str(), nullptr);
    // Rounding keeps a quotient just under a whole number from losing a frame.
    AdvanceFrames(std::lround(s / host_.frameDt));
    return true;
  }
  if (n == "frames") {
    AdvanceFrames(std::atol(c.args[0].c_str()));
    return true;
  }
  if (n == "wait-until") return WaitUntil(c);
  if (n == "expect") return ExpectOrDump(c, true);
  // A dump that cannot be read is reported but does not fail the run.
  if (n == "dump") return ExpectOrDump(c, false) || true;
  if (n == "net") {
    Network::Override(c.args[0] == "online");
    return true;
  }
  if (n == "set-pref") return SetPref(c);
  if (n == "quit") {
    stop_ = true;
    return true;
  }
  if (n == "clock") {
    if (ClockCommand(c, error)) return true;
    Report(c, false, "", "", error);
    return false;
  }
  // Built-in names were matched above, so a handler registered under one of them is not reached.
  auto it = handlers().find(n);
  if (it == handlers().end()) {
    Report(c, false, "", "", n + " is not available in this build");
    return false;
  }
  // Input and screenshots act on a running program.
  StartIfNeeded();
  if (it->second(c.args, error)) return true;
  Report(c, false, "", "", error);
  return false;
}

int ScenarioRunner::Run(const std::vector<ScenarioCommand>& commands) {
  bool allOk = true;
  for (const auto& c : commands) {
    if (stop_) break;
    // A failed command does not stop the script; it only turns the result to 1.
    if (!Execute(c)) allOk = false;
  }
  // A script of only set-up commands, or an empty one, still gets the start hook.
  StartIfNeeded();
  return allOk ? 0 : 1;
}

}  // namespace engine
