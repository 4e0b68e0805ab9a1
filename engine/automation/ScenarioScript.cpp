/*
 * Turns scenario text into commands whose shape is already checked, so mistakes surface before the
 * first command runs. Parse takes the text line by line, Tokenize splits a line into words, and
 * Check holds the words against what the command's name demands, asking Probes about probe names
 * and ScenarioRunner about names it has no rule for. The first fault throws a ScenarioError, so a
 * caller gets the whole list or nothing. Plugged-in commands must be registered before Parse is
 * called, or their names are refused.
 */
#include "engine/automation/ScenarioScript.h"

#include <cstdlib>
#include <set>
#include <sstream>

#include "engine/automation/Probes.h"
#include "engine/automation/ScenarioRunner.h"

namespace engine {
namespace {

// strtod stops at the first character it cannot use, so the text counts as a number only when it
// stopped at the terminator: "1.5" passes, "1.5s" stops at the s and fails. Empty text is refused
// first because strtod would stop at the terminator there too.
bool IsNumber(const std::string& s) {
  if (s.empty()) return false;
  char* end = nullptr;
  std::strtod(s.c_str(), &end);
  return end && *end == '\0';
}

// Digits only, so "-1", "2.5" and "1e3" are refused although IsNumber takes them.
bool IsCount(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Never returns, which is why the code after a failed check can index the arguments without an
// else.
[[noreturn]] void Fail(const std::string& origin, int line, const std::string& what) {
  throw ScenarioError(origin + ":" + std::to_string(line) + ": " + what);
}

// PROBE [ARG] — returns the index after the probe.
size_t CheckProbe(const ScenarioCommand& c, size_t at, const std::string& origin) {
  if (at >= c.args.size()) Fail(origin, c.line, c.name + ": missing probe");
  const std::string& probe = c.args[at];
  if (!Probes::Exists(probe)) Fail(origin, c.line, c.name + ": unknown probe '" + probe + "'");
  // From at = 0, a plain probe puts the operator at index 1, and a probe with an argument puts it
  // at index 2.
  if (!Probes::TakesArgument(probe)) return at + 1;
  if (at + 1 >= c.args.size()) Fail(origin, c.line, c.name + ": probe '" + probe + "' needs an argument");
  return at + 2;
}

// Accepts PROBE [ARG] OP VALUE, with an optional timeout for wait-until. With a one-word probe the
// operator is at 1, the value at 2, "timeout" at 3 and its seconds at 4, so the full form has five
// arguments.
void CheckComparison(const ScenarioCommand& c, const std::string& origin, bool allowTimeout) {
  size_t at = CheckProbe(c, 0, origin);
  if (at + 1 >= c.args.size()) Fail(origin, c.line, c.name + ": expected OP VALUE after the probe");
  if (!ScenarioScript::IsOperator(c.args[at])) Fail(origin, c.line, c.name + ": unknown operator '" + c.args[at] + "'");
  at += 2;
  if (allowTimeout && at < c.args.size()) {
    // The length test must stay ahead of IsNumber, since it guarantees that the word after
    // "timeout" exists.
    if (c.args[at] != "timeout" || at + 2 != c.args.size() || !IsNumber(c.args[at + 1]))
      Fail(origin, c.line, c.name + ": expected 'timeout SECONDS' at the end");
    return;
  }
  if (at != c.args.size()) Fail(origin, c.line, c.name + ": unexpected text after the value");
}

// Names with a rule here are judged by it alone: click or key passes without asking whether a
// handler is registered. Each branch settles the number of arguments before it reads them.
void Check(const ScenarioCommand& c, const std::string& origin) {
  const auto& a = c.args;
  auto count = [&](size_t n) {
    if (a.size() != n) Fail(origin, c.line, c.name + ": expected " + std::to_string(n) + " argument(s)");
  };
  const std::string& n = c.name;
  if (n == "wait") {
    count(1);
    if (!IsNumber(a[0]) || std::strtod(a[0].c_str(), nullptr) < 0) Fail(origin, c.line, "wait: expected SECONDS");
  } else if (n == "frames") {
    count(1);
    if (!IsCount(a[0])) Fail(origin, c.line, "frames: expected a frame count");
  } else if (n == "wait-until") {
    CheckComparison(c, origin, true);
  } else if (n == "expect") {
    CheckComparison(c, origin, false);
  } else if (n == "dump") {
    if (CheckProbe(c, 0, origin) != a.size()) Fail(origin, c.line, "dump: unexpected text after the probe");
  } else if (n == "click" || n == "screenshot") {
    count(1);
  } else if (n == "key") {
    count(2);
    if (a[1] != "down" && a[1] != "up" && a[1] != "tap") Fail(origin, c.line, "key: expected down, up or tap");
  } else if (n == "pointer") {
    count(3);
    if ((a[0] != "down" && a[0] != "move" && a[0] != "up") || !IsNumber(a[1]) || !IsNumber(a[2]))
      Fail(origin, c.line, "pointer: expected down|move|up X Y");
  } else if (n == "autopilot") {
    count(1);
    if (a[0] != "on" && a[0] != "off") Fail(origin, c.line, "autopilot: expected on or off");
  } else if (n == "clock") {
    // The TIME of "clock set" is passed on without a look at its format; only "advance" insists on
    // a number here.
    if (a.size() != 2 || (a[0] != "set" && a[0] != "advance")) Fail(origin, c.line, "clock: expected set TIME or advance SECONDS");
    if (a[0] == "advance" && !IsNumber(a[1])) Fail(origin, c.line, "clock advance: expected SECONDS");
  } else if (n == "net") {
    count(1);
    if (a[0] != "online" && a[0] != "offline") Fail(origin, c.line, "net: expected online or offline");
  } else if (n == "set-pref") {
    count(3);
    if (a[1] != "int" && a[1] != "float" && a[1] != "string") Fail(origin, c.line, "set-pref: type must be int, float or string");
    // IsNumber alone would let "1.5" and "1e3" through, so a point or an exponent is ruled out
    // separately.
    if (a[1] == "int" && !(IsNumber(a[2]) && a[2].find_first_of(".eE") == std::string::npos))
      Fail(origin, c.line, "set-pref: expected an integer");
    if (a[1] == "float" && !IsNumber(a[2])) Fail(origin, c.line, "set-pref: expected a number");
  } else if (n == "quit") {
    count(0);
  } else if (!ScenarioRunner::HasCommand(n)) {  // commands plugged in by later subsystems
    Fail(origin, c.line, "unknown command '" + n + "'");
  }
}

}  // namespace

bool ScenarioScript::IsOperator(const std::string& op) {
  static const std::set<std::string> kOps = {"==", "!=", "<", "<=", ">", ">=", "contains"};
  return kOps.count(op) > 0;
}

// Judges by the name alone, so "frames 0" counts as well.
bool ScenarioScript::AdvancesFrames(const std::string& name) {
  return name == "wait" || name == "frames" || name == "wait-until";
}

// An unclosed quote clears ok but still yields the partial word, so test ok before using the
// result.
std::vector<std::string> ScenarioScript::Tokenize(const std::string& line, bool& ok) {
  std::vector<std::string> out;
  ok = true;
  size_t i = 0;
  while (i < line.size()) {
    char ch = line[i];
    // Treating a carriage return as a blank keeps it out of the last word when lines end in CR LF.
    if (ch == ' ' || ch == '\t' || ch == '\r') {
      ++i;
    } else if (ch == '#') {
      // Reached only where a word could begin: in a#b the mark stays part of the word, because a
      // bare word ends only at a blank.
      break;
    } else if (ch == '"') {
      std::string word;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        // A backslash takes the next character as it is, so \" does not close the quote and \n
        // gives a plain n. As the last character of the line it is kept, and the quote stays open.
        if (line[i] == '\\' && i + 1 < line.size()) {
          word += line[i + 1];
          i += 2;
        } else if (line[i] == '"') {
          closed = true;
          ++i;
          break;
        } else {
          word += line[i++];
        }
      }
      if (!closed) ok = false;
      // Pushed even when empty, so "" can serve as an empty argument.
      out.push_back(word);
    } else {
      size_t start = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
      out.push_back(line.substr(start, i - start));
    }
  }
  return out;
}

std::vector<ScenarioCommand> ScenarioScript::Parse(const std::string& text, const std::string& origin) {
  std::vector<ScenarioCommand> out;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before blank and comment lines are skipped, so that messages match the line numbers
    // in the file.
    ++number;
    bool ok = true;
    auto tokens = Tokenize(line, ok);
    if (!ok) Fail(origin, number, "unterminated quote");
    if (tokens.empty()) continue;
    ScenarioCommand c{number, tokens[0], {tokens.begin() + 1, tokens.end()}};
    Check(c, origin);
    out.push_back(std::move(c));
  }
  return out;
}

}  // namespace engine
