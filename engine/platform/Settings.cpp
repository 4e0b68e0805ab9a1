/*
 * Keeps flat JSON configuration in the current engine's state and expands "{Key}" references when
 * a value is read. LoadBase comes first because it empties the store; LoadOverlay and
 * ApplyOverride then go through Merge, which checks keys and types against what is already there.
 * Stored strings keep their braces, so a later change to one setting shows in the strings that
 * refer to it.
 */
#include "engine/platform/Settings.h"

#include <fstream>
#include <sstream>

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
// The live engine's configuration values.
struct SettingsState : EngineState {
  nlohmann::json values = nlohmann::json::object();
};
}  // namespace

nlohmann::json& Settings::values() { return Engine::Get().State<SettingsState>().values; }

static nlohmann::json ReadDoc(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(file.string() + ": settings file cannot be read");
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    auto doc = nlohmann::json::parse(ss.str());
    if (!doc.is_object()) throw ContentError(file.string() + ": settings must be a JSON object");
    return doc;
  } catch (const nlohmann::json::exception& e) {
    throw ContentError(file.string() + ": settings are not valid JSON (" + e.what() + ")");
  }
}

static bool SameKind(const nlohmann::json& a, const nlohmann::json& b) {
  // An integer setting refuses a fractional value, so 5 cannot become 5.5, but a fractional one
  // accepts a whole number, so 0.5 can become 1.
  if (a.is_number() && b.is_number()) return !(a.is_number_integer() && b.is_number_float());
  return a.type() == b.type();
}

void Settings::Merge(const nlohmann::json& doc, const std::string& origin, bool requireKnown) {
  for (const auto& [key, value] : doc.items()) {
    if (key.rfind("//", 0) == 0) continue;  // comment members
    if (requireKnown) {
      if (!values().contains(key)) throw ContentError(origin + ": unknown setting '" + key + "'");
      if (!SameKind(values()[key], value))
        throw ContentError(origin + ": setting '" + key + "' has the wrong type (expected " +
                           std::string(values()[key].type_name()) + ")");
    }
    // Replaces the whole value: an object or list is not merged member by member with the old one.
    values()[key] = value;
  }
}

void Settings::LoadBase(const std::filesystem::path& file) {
  // Emptied before the file is read, so a ContentError from ReadDoc leaves no settings behind.
  values() = nlohmann::json::object();
  Merge(ReadDoc(file), file.string(), false);
}

void Settings::LoadOverlay(const std::filesystem::path& file) { Merge(ReadDoc(file), file.string(), true); }

void Settings::ApplyOverride(const std::string& assignment) {
  // Splits at the first '=', so "A=b=c" gives key A and value "b=c".
  auto eq = assignment.find('=');
  if (eq == std::string::npos || eq == 0) throw ContentError("--set " + assignment + ": expected KEY=VALUE");
  std::string key = assignment.substr(0, eq), text = assignment.substr(eq + 1);
  // Tested before the lookup below because operator[] would add a null entry for a missing key.
  if (!values().contains(key)) throw ContentError("--set " + key + ": unknown setting");
  const auto& current = values()[key];
  nlohmann::json value;
  // String settings take the text as typed, without JSON quotes. For other types it must parse as
  // JSON, and Merge then refuses a wrong kind, such as 5.5 for an integer.
  if (current.is_string()) {
    value = text;
  } else {
    try {
      value = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception&) {
      throw ContentError("--set " + key + ": '" + text + "' is not a valid " + current.type_name());
    }
  }
  Merge(nlohmann::json{{key, value}}, "--set", true);
}

void Settings::Set(const std::string& key, nlohmann::json value) { values()[key] = std::move(value); }
bool Settings::Has(const std::string& key) {
  const SettingsState* state = Engine::FindCurrent<SettingsState>();
  return state && state->values.contains(key);
}

// One pass of "{Key}" replacement; replaced text is not expanded again, so references cannot loop.
static std::string ExpandText(const std::string& text, const nlohmann::json& all) {
  std::string out;
  size_t at = 0;
  for (size_t open; (open = text.find('{', at)) != std::string::npos;) {
    size_t close = text.find('}', open + 1);
    if (close == std::string::npos) break;
    auto ref = all.find(text.substr(open + 1, close - open - 1));
    // Copies up to and including the brace and searches on from there, so a reference further
    // inside still expands: with Host set to "h", "{a{Host}}" becomes "{ah}".
    if (ref == all.end() || !ref->is_string()) {
      out.append(text, at, open + 1 - at);
      at = open + 1;
      continue;
    }
    out.append(text, at, open - at).append(ref->get_ref<const std::string&>());
    at = close + 1;
  }
  return out.append(text, at, std::string::npos);
}

static void Expand(nlohmann::json& value, const nlohmann::json& all) {
  if (value.is_string()) {
    value = ExpandText(value.get_ref<const std::string&>(), all);
  } else if (value.is_structured()) {
    for (auto& item : value) Expand(item, all);
  }
}

nlohmann::json Settings::Get(const std::string& key) {
  // Content readers also run without an engine (fuzz targets, tools): they then see no settings.
  const SettingsState* state = Engine::FindCurrent<SettingsState>();
  if (!state) return nlohmann::json();
  auto it = state->values.find(key);
  if (it == state->values.end()) return nlohmann::json();
  // A copy, so that expansion leaves the references in the store intact.
  nlohmann::json value = *it;
  Expand(value, state->values);
  return value;
}

std::string Settings::GetString(const std::string& key, const std::string& def) {
  auto v = Get(key);
  return v.is_string() ? v.get<std::string>() : def;
}

int Settings::GetInt(const std::string& key, int def) {
  auto v = Get(key);
  // A fractional number is cut toward zero, so 2.7 reads as 2; a value that is not a number gives
  // def.
  return v.is_number() ? v.get<int>() : def;
}

float Settings::GetFloat(const std::string& key, float def) {
  auto v = Get(key);
  return v.is_number() ? v.get<float>() : def;
}

bool Settings::GetBool(const std::string& key, bool def) {
  auto v = Get(key);
  return v.is_boolean() ? v.get<bool>() : def;
}

}  // namespace engine
