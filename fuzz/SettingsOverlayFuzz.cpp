// Arbitrary text as a --settings overlay over the shipped settings. It is refused with a content
// error or merged; afterwards every key reads as every type without fault (references between
// string settings included, however they loop).
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/platform/Settings.h"

namespace {

// The overlay is rewritten for every input: on a disk file system each truncate flushes, so the
// file lives in memory (/dev/shm) where there is one.
const std::filesystem::path& OverlayFile() {
  static const std::filesystem::path file =
      (std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                 : std::filesystem::temp_directory_path()) /
      ("hauler-fuzz-settings-" + std::to_string(getpid()) + ".json");
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using engine::Settings;
  static engine::Engine engine;
  static const bool loaded = (Settings::LoadBase(HAULER_SETTINGS_FILE), true);
  (void)loaded;
  {
    std::ofstream out(OverlayFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
  try {
    Settings::LoadOverlay(OverlayFile());
  } catch (const engine::ContentError&) {
    // A refused overlay may have set the keys before the faulty one: start again from the base.
    if (doc.is_object()) Settings::LoadBase(HAULER_SETTINGS_FILE);
    return 0;
  }
  if (!doc.is_object()) std::abort();  // only a JSON object merges
  for (const auto& [key, value] : doc.items()) {
    (void)value;
    Settings::GetString(key);
    Settings::GetInt(key);
    Settings::GetFloat(key);
    Settings::GetBool(key);
    Settings::Get(key);
  }
  Settings::LoadBase(HAULER_SETTINGS_FILE);
  return 0;
}
