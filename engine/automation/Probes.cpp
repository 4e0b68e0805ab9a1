/*
 * Keeps two tables of named readers in the live engine's state and reads them on demand as text.
 * Read finds a probe, has the engine update its pictures, then calls the probe's reader; the
 * built-in field probe makes a second lookup in the fields table. A missing probe or value comes
 * back as nullopt, with an error text if the caller wants one, so it differs from an empty string.
 * The ProbeText functions give values one text form.
 */
#include "engine/automation/Probes.h"

#include <charconv>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

namespace engine {

// The probes and fields registered with the live engine.
struct Probes::Table : EngineState {
  std::map<std::string, Entry> probes;
  std::map<std::string, std::function<std::string()>> fields;
};

std::map<std::string, Probes::Entry>& Probes::probes() { return Engine::Get().State<Table>().probes; }

std::map<std::string, std::function<std::string()>>& Probes::fields() { return Engine::Get().State<Table>().fields; }

void Probes::Register(const std::string& probe, bool takesArgument, Reader reader) {
  probes()[probe] = Entry{takesArgument, std::move(reader)};
}

void Probes::RegisterField(const std::string& name, std::function<std::string()> reader) {
  fields()[name] = std::move(reader);
}

bool Probes::Exists(const std::string& probe) { return probes().count(probe) > 0; }

bool Probes::TakesArgument(const std::string& probe) {
  auto it = probes().find(probe);
  return it != probes().end() && it->second.takesArgument;
}

std::optional<std::string> Probes::Read(const std::string& probe, const std::string& arg, std::string* error) {
  auto it = probes().find(probe);
  if (it == probes().end()) {
    if (error) *error = "unknown probe '" + probe + "'";
    return std::nullopt;
  }
  // A probe sees what a drawn run would show now, wheel meshes and on-screen markers included.
  if (Engine::Exists()) Engine::Get().UpdatePictures();
  auto v = it->second.reader(arg);
  if (!v && error) *error = "probe '" + probe + (arg.empty() ? "" : " " + arg) + "' has no value";
  return v;
}

std::vector<std::string> Probes::FieldNames() {
  std::vector<std::string> out;
  for (const auto& [k, v] : fields()) out.push_back(k);
  return out;
}

std::string ProbeText(bool v) { return v ? "true" : "false"; }
std::string ProbeText(int v) { return std::to_string(v); }
// Gives the shortest digits that read back as the same float, so 0.1f prints as 0.1; widened to
// double first, it would print as 0.10000000149011612.
std::string ProbeText(float v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  // to_chars writes no terminating zero, so the end of the text comes from r.ptr.
  return std::string(buf, r.ptr);
}
std::string ProbeText(double v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

void Probes::RegisterEngineProbes() {
  Register("scene", false, [](const std::string&) -> std::optional<std::string> {
    return Engine::Exists() ? Engine::Get().scenes().activeSceneName() : std::string();
  });
  Register("pref", true, [](const std::string& key) -> std::optional<std::string> {
    // A key with no value reads as an empty string rather than failing; use has-pref to ask about
    // the key itself.
    return Preferences::Instance().DescribeValue(key).value_or("");
  });
  Register("has-pref", true, [](const std::string& key) -> std::optional<std::string> {
    return ProbeText(Preferences::Instance().HasKey(key));
  });
  Register("log", true, [](const std::string& text) -> std::optional<std::string> {
    return ProbeText(Log::Contains(text));
  });
  Register("active", true, [](const std::string& name) -> std::optional<std::string> {
    return ProbeText(Engine::Exists() && Engine::Get().Find(name) != nullptr);
  });
  Register("field", true, [](const std::string& name) -> std::optional<std::string> {
    // Looked up at each read, so fields registered after this probe are found too; an unknown name
    // makes Read report that there is no value.
    auto it = fields().find(name);
    if (it == fields().end()) return std::nullopt;
    return it->second();
  });
}

}  // namespace engine
