// Arbitrary text as the remote configuration document. It is refused with a reason or read into
// a BaseData whose own JSON reads back to the same record.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kit/core/BaseData.h"
#include "kit/core/CommonData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto parsed = engine::ParseJson<BaseData>(text, &error);
  if (!parsed) {
    if (error.empty()) std::abort();
  } else {
    auto again = engine::ParseJson<BaseData>(engine::ToJson(*parsed).dump(), &error);
    if (!again || engine::ToJson(*again) != engine::ToJson(*parsed)) std::abort();
  }
  // The configured common record goes through the same reader.
  engine::ParseJson<CommonData>(text);
  return 0;
}
