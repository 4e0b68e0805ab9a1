#pragma once
#include <map>
#include <string>

namespace Localization {

// One column of the language table: its name and every key's text in that language.
class Language {
 public:
  Language() = default;
  explicit Language(std::string languageName) : name(std::move(languageName)) {}

  // The column header, upper-cased and trimmed ("ENGLISH").
  std::string name;
  std::map<std::string, std::string> keyValuePair;

  // The text of `key`, or "" when this language lacks it.
  std::string ValueOfKey(const std::string& key) const;
  // Adds an entry; a key already present keeps its first text.
  void SetKeyValue(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const { return keyValuePair.count(key) != 0; }
};

}  // namespace Localization
