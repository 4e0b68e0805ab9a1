#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A bad flag or value; main prints the message and stops.
class CommandLineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The parsed command line of the automation contract.
struct CommandLine {
  bool headless = false;
  std::string dataDir;
  std::string settingsFile;
  std::vector<std::string> sets;
  std::optional<unsigned long long> seed;
  float frameDt = 1.0f / 60.0f;
  std::string script;
  std::string scene;
  std::optional<int> level;
  std::optional<int> truck;
  bool autopilot = false;
  std::string replay;
  std::string screenshot;
  std::string commitLog;
  std::string frameReport;
  bool version = false;
  bool help = false;

  static CommandLine Parse(const std::vector<std::string>& args);
  static std::string Usage();
};
