/*
 * Renames damaged files to a free name beside the original. MoveAside handles one file and
 * MoveStoreAside a whole SQLite set, both with a name from AsideName; KeepCompanionsOnClose is for
 * a connection that is still open, before it closes.
 */
#include "engine/platform/AsideFile.h"

#include <sqlite3.h>

#include <array>
#include <ctime>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

fs::path WithSuffix(const fs::path& file, const std::string& suffix) { return fs::path(file.native() + suffix); }

// The empty suffix stands for the database file itself.
const std::array<const char*, 4> kCompanions = {"", "-wal", "-shm", "-journal"};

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

fs::path MoveStoreAside(const fs::path& file) {
  // One name serves the whole set, so the companions still match their database: save.db-wal
  // becomes save.db.corrupt-1700000000-wal.
  const fs::path aside = AsideName(file);
  bool moved = true;
  for (const char* suffix : kCompanions) {
    std::error_code ec;
    const fs::path from = WithSuffix(file, suffix);
    if (!fs::exists(from, ec)) continue;
    fs::rename(from, WithSuffix(aside, suffix), ec);
    if (ec) {
      Log::Error("could not move " + from.string() + " aside: " + ec.message());
      // The loop goes on after a failure, so the remaining files are still moved.
      moved = false;
    }
  }
  return moved ? aside : fs::path();
}

void KeepCompanionsOnClose(sqlite3* db) {
  if (!db) return;
  int keep = 1;
  // Both settings are needed: this one stops the -wal file's deletion, the next one stops its
  // copying into the database.
  sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

}  // namespace engine
