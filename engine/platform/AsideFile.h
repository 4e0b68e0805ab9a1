#pragma once
#include <filesystem>

namespace engine {

// Damaged stores are renamed rather than replaced, so what is left of them can still be looked at
// or recovered. The new name is "<file>.corrupt-<unix time>", with ".N" added until it is not
// taken: an earlier damaged copy is never overwritten.
std::filesystem::path AsideName(const std::filesystem::path& file);
// Renames file to AsideName(file); returns the new name, empty when the rename failed.
std::filesystem::path MoveAside(const std::filesystem::path& file);

}  // namespace engine
