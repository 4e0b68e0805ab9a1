/*
 * Looks up and fills one language's texts; a missing key reads the same as an empty text.
 */
#include "game/menu/Language.h"

namespace Localization {

std::string Language::ValueOfKey(const std::string& key) const {
  auto it = keyValuePair.find(key);
  return it == keyValuePair.end() ? std::string() : it->second;
}

void Language::SetKeyValue(const std::string& key, const std::string& value) { keyValuePair.emplace(key, value); }

}  // namespace Localization
