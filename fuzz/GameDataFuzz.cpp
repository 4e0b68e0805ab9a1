// Arbitrary bytes as a local GameData.dat. The decoder either refuses them (with a reason) or
// yields JSON that builds a record; that record must survive encode, decode and JSON unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/social/GameData.h"
#include "kit/social/GameDataHandler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  std::string error;
  std::string json = GameDataHandler::Decode(bytes, &error);
  if (json.empty()) {
    if (error.empty()) std::abort();
    return 0;
  }
  auto record = engine::ParseJson<GameData>(json);
  if (!record) std::abort();  // the decoder's JSON always has the record's shape
  error.clear();
  std::string again = GameDataHandler::Decode(GameDataHandler::Encode(*record), &error);
  auto back = engine::ParseJson<GameData>(again);
  if (!back || !(*back == *record)) std::abort();
  return 0;
}
