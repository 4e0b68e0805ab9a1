#pragma once
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/automation/ScenarioScript.h"

namespace engine {

// Runs a parsed scenario against the live program: advances frames through the host, applies
// clock, network and preference changes, and prints one JSON line per expect and dump.
class ScenarioRunner {
 public:
  // Commands that belong to later subsystems (click, key, pointer, screenshot, autopilot) are
  // plugged in by them, into the live engine's command table; a handler returns false with an
  // error text when the command could not act.
  using CommandHandler = std::function<bool(const std::vector<std::string>& args, std::string& error)>;
  static void RegisterCommand(const std::string& name, CommandHandler handler);
  static void UnregisterCommand(const std::string& name);
  static bool HasCommand(const std::string& name);

  // What the runner drives: the program's frame and its start-up.
  struct Host {
    std::function<void()> frame;        // advances one frame
    std::function<void()> beforeFirstFrame;  // start-up, after the leading commands took effect
    std::function<bool()> quitting;     // the program asked to end
    float frameDt = 1.0f / 60.0f;       // game seconds per frame, for `wait`
  };

  ScenarioRunner(Host host, std::ostream& out) : host_(std::move(host)), out_(out) {}
  // Exit status: 0 when every expect held and every command could act, else 1.
  int Run(const std::vector<ScenarioCommand>& commands);

  // Compares a probe's text with the expected text: numerically when both are numbers.
  static bool Compare(const std::string& actual, const std::string& op, const std::string& expected);

 private:
  bool Execute(const ScenarioCommand& c);
  void StartIfNeeded();
  void AdvanceFrames(long frames);
  bool WaitUntil(const ScenarioCommand& c);
  bool ExpectOrDump(const ScenarioCommand& c, bool expect);
  void Report(const ScenarioCommand& c, bool ok, const std::string& probe, const std::string& actual,
              const std::string& error);
  bool SetPref(const ScenarioCommand& c);
  bool ClockCommand(const ScenarioCommand& c, std::string& error);

  static std::map<std::string, CommandHandler>& handlers();

  Host host_;
  std::ostream& out_;
  bool started_ = false;
  bool stop_ = false;
};

}  // namespace engine
