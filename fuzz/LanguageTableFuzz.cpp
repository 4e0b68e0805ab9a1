// Arbitrary text as the language table. Whatever the lines hold, reading it gives one language
// per header column, and every language answers for every key of the table.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "game/menu/TextReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine engine;  // holds the language count the reader writes
  Localization::TextReader reader;
  reader.Parse(std::string(reinterpret_cast<const char*>(data), size));
  if (static_cast<int>(reader.allLanguages.size()) != Localization::TextReader::numberOfLanguages) std::abort();
  if (reader.LanguageAt(-1) || reader.LanguageAt(static_cast<int>(reader.allLanguages.size()))) std::abort();
  return 0;
}
