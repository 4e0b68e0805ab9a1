// Arbitrary text as the remote configuration document. It is refused with a reason or read into
// a BaseData whose own JSON reads back to the same record.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kit/core/BaseData.h"
#include "kit/core/CommonData.h"
#include "kit/core/JsonFields.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto parsed = BaseData::Parse(text, &error);
  if (!parsed) {
    if (error.empty()) std::abort();
  } else {
    auto again = BaseData::Parse(parsed->ToJson().dump(), &error);
    if (!again || again->ToJson() != parsed->ToJson()) std::abort();
  }
  // The configured common record goes through the same reader.
  try {
    CommonData::FromJson(nlohmann::json::parse(text));
  } catch (const nlohmann::json::exception&) {
  } catch (const JsonShapeError&) {
  }
  return 0;
}
