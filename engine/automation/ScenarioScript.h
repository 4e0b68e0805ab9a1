#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// One parsed line of a scenario script.
struct ScenarioCommand {
  int line = 0;
  std::string name;
  std::vector<std::string> args;
};

// A script line that cannot be parsed; the message starts with "FILE:LINE:".
class ScenarioError : public std::runtime_error {
 public:
  // Takes the full message.
  using std::runtime_error::runtime_error;
};

// Reads scenario text: one command per line, '#' starts a comment, double quotes group words
// ("text-visible \"Level 1\""). Checks every command's shape before anything runs.
class ScenarioScript {
 public:
  // Every command of a script; throws ScenarioError naming origin and line.
  static std::vector<ScenarioCommand> Parse(const std::string& text, const std::string& origin);
  // The words of one line; ok is false for an unclosed quote.
  static std::vector<std::string> Tokenize(const std::string& line, bool& ok);
  // Whether op is one of expect's comparisons (== != < <= > >= contains).
  static bool IsOperator(const std::string& op);
  // Whether `name` is a command that advances frames.
  static bool AdvancesFrames(const std::string& name);
};

}  // namespace engine
