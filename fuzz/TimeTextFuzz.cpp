// Arbitrary text as a time: the time server's answer, a stored refresh date and an ISO time.
// Each is refused or read into a time that writes back as a text reading to the same time.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/platform/DateTime.h"
#include "kit/core/DailyRefresh.h"
#include "kit/core/PluginManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  PluginManager::StringToDateTime(text);
  if (auto stored = DailyRefresh::Parse(text)) {
    auto again = DailyRefresh::Parse(DailyRefresh::Format(*stored));
    if (!again || again->ToIso() != stored->ToIso()) std::abort();
  }
  if (auto iso = engine::DateTime::ParseIso(text)) {
    auto again = engine::DateTime::ParseIso(iso->ToIso());
    if (!again || again->ToIso() != iso->ToIso()) std::abort();
  }
  return 0;
}
