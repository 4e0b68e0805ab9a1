#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// An outside record of the program's durable writes, so a check that kills the program at any
// moment can tell what it may expect to find on disk. Off unless a file is opened. Each write
// gives two JSON lines: {"phase":"begin",...} before it starts and {"phase":"commit",...} once
// it is durable; a process killed between the two leaves either the old or the new content.
// Every line goes out in one write(2) on an O_APPEND file, so a kill never leaves half a line
// behind a reported commit.
class CommitLog {
 public:
  // Appends to this file from now on (created when missing). False, with the reason, on failure.
  static bool Open(const std::filesystem::path& file, std::string* error);
  // Stops recording.
  static void Close();
  // True while a file is open; callers skip building their lines otherwise.
  static bool enabled();

  // One write of a store: store ("prefs", "GameData.dat"), op ("set", "delete", "clear",
  // "save"), key, and the content written (a value's text, or a file's Fingerprint).
  static void Begin(std::string_view store, std::string_view op, std::string_view key, std::string_view content);
  static void Commit(std::string_view store, std::string_view op, std::string_view key, std::string_view content);

  // A short text that tells apart two file contents (64-bit FNV-1a, 16 hex digits).
  static std::string Fingerprint(std::span<const uint8_t> bytes);
};

}  // namespace engine
