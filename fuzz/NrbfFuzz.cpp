// Arbitrary bytes into the NRBF reader. Whatever it accepts must re-encode into a stream that
// decodes to the same tree; whatever it refuses must come with a reason.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "engine/platform/NrbfReader.h"
#include "engine/platform/NrbfWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto first = engine::NrbfReader::Read(std::span<const uint8_t>(data, size), &error);
  if (!first) {
    if (error.empty()) std::abort();
    return 0;
  }
  std::vector<uint8_t> bytes = engine::NrbfWriter::Write(*first, "Fuzz, Version=0.0.0.0");
  error.clear();
  auto second = engine::NrbfReader::Read(bytes, &error);
  if (!second || !(*second == *first)) std::abort();
  return 0;
}
