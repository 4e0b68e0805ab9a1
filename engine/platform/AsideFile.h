#pragma once
#include <filesystem>

struct sqlite3;

namespace engine {

// Damaged stores are renamed rather than replaced, so what is left of them can still be looked at
// or recovered. The new name is "<file>.corrupt-<unix time>", with ".N" added until it is not
// taken: an earlier damaged copy is never overwritten.
std::filesystem::path AsideName(const std::filesystem::path& file);
// Renames file to AsideName(file); returns the new name, empty when the rename failed.
std::filesystem::path MoveAside(const std::filesystem::path& file);
// The same for an SQLite database together with its -wal, -shm and -journal files (a leftover
// journal would be replayed into a fresh file of the same name); empty when a rename failed.
std::filesystem::path MoveStoreAside(const std::filesystem::path& file);
// Asks an open connection to leave its -wal file alone when it closes: closing the last
// connection would otherwise checkpoint into a damaged file and destroy what is left to inspect.
void KeepCompanionsOnClose(sqlite3* db);

}  // namespace engine
