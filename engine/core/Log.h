#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Severity of a log line; errors are survived, they only stand out.
enum class LogLevel { Log, Warning, Error };

// Process-wide log: stderr, the data folder's hauler.log, and an in-memory history that
// scenario probes search. Callable from any thread.
class Log {
 public:
  // One line at each level; errors are survived, they only stand out.
  static void Info(std::string_view text) { Write(LogLevel::Log, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  // One line at the given level.
  static void Write(LogLevel level, std::string_view text);

  // Starts mirroring lines to this file (appended); an empty path stops it.
  static void SetFile(const std::filesystem::path& path);
  // Starts a fresh file for this run: the previous ones move to path.1 .. path.(keep-1), the
  // oldest is dropped, so the last `keep` runs' logs stay.
  static void StartRotatedFile(const std::filesystem::path& path, int keep);
  // Quiet mode keeps stderr for warnings and errors only (tests and headless runs).
  static void SetEchoLevel(LogLevel minimum);
  // True when any line logged so far contains the text.
  static bool Contains(std::string_view text);
  // Lines logged so far, oldest first (bounded history). The history, the file and the echo level
  // are the program's, not an engine's, because any thread may log at any time, with or without
  // an engine; a new engine starts the history afresh.
  static std::vector<std::string> History();
  // Forgets the lines logged so far.
  static void ClearHistory();
};

}  // namespace engine
