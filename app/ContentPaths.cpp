/*
 * Finds the content and sound folders by trying candidates in order: beside the binary, then the
 * installed layout, then a path fixed at compile time. Nothing is cached, so each call looks
 * again.
 */
#include "app/ContentPaths.h"

#include <cstdlib>
#include <system_error>

#ifndef HAULER_CONTENT_DIR
#define HAULER_CONTENT_DIR "content"
#endif
#ifndef HAULER_SOUND_DIR
#define HAULER_SOUND_DIR "sounds"
#endif

namespace fs = std::filesystem;

namespace {

// The installed layout: <prefix>/bin/hauler and <prefix>/share/hauler/.
fs::path InstalledShare() { return ContentPaths::BinaryDir().parent_path() / "share" / "hauler"; }

bool HasSettings(const fs::path& dir) {
  // With an error_code, exists returns false on a file system error instead of throwing, and the
  // search moves on.
  std::error_code ec;
  return !dir.empty() && fs::exists(dir / "settings.json", ec);
}

}  // namespace

fs::path ContentPaths::BinaryDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

fs::path ContentPaths::ContentDir() {
  // A variable that is set but empty counts as unset; any other value is returned without looking
  // for settings.json.
  if (const char* env = std::getenv("HAULER_CONTENT_DIR"); env && *env) return env;
  for (const fs::path& dir : {BinaryDir() / "content", InstalledShare()})
    if (HasSettings(dir)) return dir;
  // A binary moved out of its build folder still finds the sources it was built from.
  return HAULER_CONTENT_DIR;
}

fs::path ContentPaths::SoundDir() {
  std::error_code ec;
  for (const fs::path& dir : {BinaryDir() / "generated" / "sounds", InstalledShare() / "sounds"})
    if (fs::is_directory(dir, ec)) return dir;
  return HAULER_SOUND_DIR;
}
