// Arbitrary bytes as a replay file. The reader either refuses them with a one-line reason or
// yields a replay whose encoding reads back to the same replay.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/level/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  ReplayFile replay;
  try {
    replay = ReplayFile::Decode(bytes);
  } catch (const ReplayError& e) {
    std::string why = e.what();
    if (why.empty() || why.find('\n') != std::string::npos) std::abort();
    return 0;
  }
  std::string once = replay.Encode();
  if (ReplayFile::Decode(once).Encode() != once) std::abort();
  return 0;
}
