#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// The program's configuration: flat "Class.field" keys read from content/settings.json, an
// optional overlay file (--settings) and single overrides (--set KEY=VALUE), held by the live
// engine (so a fresh engine starts with none; without an engine every read gives its default). Overlays may only
// set keys the base file defines, so a misspelt key stops the program instead of being ignored.
// A string value (also inside a nested object or list) may refer to another string setting as
// "{Key}"; it reads as that setting's current value, so one override moves every address built
// on it. Text in braces that names no string setting stays as it is.
class Settings {
 public:
  // Replaces everything with the file's keys. Throws ContentError naming the file.
  static void LoadBase(const std::filesystem::path& file);
  // Merges a --settings file over them; every key must already exist. Throws ContentError.
  static void LoadOverlay(const std::filesystem::path& file);
  // "KEY=VALUE"; the value is read as the type the key already has. Throws ContentError.
  static void ApplyOverride(const std::string& assignment);
  // Sets one key outright (tests, fixtures).
  static void Set(const std::string& key, nlohmann::json value);

  // Whether the key exists.
  static bool Has(const std::string& key);
  // A key's value as a type; def when the key is missing.
  static std::string GetString(const std::string& key, const std::string& def = "");
  static int GetInt(const std::string& key, int def = 0);
  static float GetFloat(const std::string& key, float def = 0.0f);
  static bool GetBool(const std::string& key, bool def = false);
  // A key's JSON (objects, lists); null when missing or without an engine.
  static nlohmann::json Get(const std::string& key);

 private:
  static void Merge(const nlohmann::json& doc, const std::string& origin, bool requireKnown);
  static nlohmann::json& values();
};

}  // namespace engine
