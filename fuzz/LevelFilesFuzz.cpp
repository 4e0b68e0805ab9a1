// Arbitrary text as a level file and as the truck list. Each is refused with a content error or
// read; no other exception and no read past an array's end (ASan) may come out of either.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "game/level/LevelFile.h"
#include "game/level/TruckFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
  if (doc.is_discarded()) return 0;
  try {
    LevelFile::Parse(doc, "level.json", 15, 8);
  } catch (const engine::ContentError&) {
  }
  try {
    TruckFile::Parse(doc, "trucks.json");
  } catch (const engine::ContentError&) {
  }
  return 0;
}
