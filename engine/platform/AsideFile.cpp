#include "engine/platform/AsideFile.h"

#include <ctime>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

fs::path WithSuffix(const fs::path& file, const std::string& suffix) { return fs::path(file.native() + suffix); }

}  // namespace

fs::path AsideName(const fs::path& file) {
  const std::string base = ".corrupt-" + std::to_string(std::time(nullptr));
  fs::path aside = WithSuffix(file, base);
  std::error_code ec;
  for (int n = 1; fs::exists(aside, ec); ++n) aside = WithSuffix(file, base + "." + std::to_string(n));
  return aside;
}

fs::path MoveAside(const fs::path& file) {
  const fs::path aside = AsideName(file);
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (!ec) return aside;
  Log::Error("could not move " + file.string() + " aside: " + ec.message());
  return {};
}

}  // namespace engine
