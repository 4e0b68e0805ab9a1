#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Named values that scenarios read with `expect` and `dump`. A probe either takes no argument
// ("scene", "coins") or one ("pref KEY", "field CLASS.FIELD"). Layers register what they own with
// the live engine; `field` names are registered one by one.
class Probes {
 public:
  // Reads a probe's value for its argument ("" when it takes none); nullopt when there is none.
  using Reader = std::function<std::optional<std::string>(const std::string& arg)>;

  // Adds or replaces a probe.
  static void Register(const std::string& probe, bool takesArgument, Reader reader);
  // Adds or replaces one `field` name ("Class.member"); the reader gives the value as text.
  static void RegisterField(const std::string& name, std::function<std::string()> reader);
  // Whether a probe of that name is registered.
  static bool Exists(const std::string& probe);
  // Whether the probe reads an argument (checked when a script is parsed).
  static bool TakesArgument(const std::string& probe);
  // The probe's current value; nullopt with an explanation when it cannot be read.
  static std::optional<std::string> Read(const std::string& probe, const std::string& arg, std::string* error);
  // Every registered `field` name, sorted.
  static std::vector<std::string> FieldNames();
  // Installs the engine's own probes: scene, pref, has-pref, log, field, active.
  static void RegisterEngineProbes();

 private:
  struct Entry {
    bool takesArgument;
    Reader reader;
  };
  struct Table;
  static std::map<std::string, Entry>& probes();
  static std::map<std::string, std::function<std::string()>>& fields();
};

// Text forms used by probes, so every layer prints values the same way.
std::string ProbeText(bool v);
std::string ProbeText(float v);
std::string ProbeText(double v);
std::string ProbeText(int v);

}  // namespace engine
