/*
 * Sends each line to stderr, an optional file and an in-memory history, with the settings and
 * history held in one LogState. Writing, searching and reconfiguring all take that state's mutex,
 * so lines from different threads do not interleave and a file switch cannot fall in the middle of
 * a write.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <deque>
#include <fstream>
#include <iostream>

namespace engine {
namespace {

// Keeps the probe history bounded on very long runs.
constexpr std::size_t kHistoryLimit = 200000;

struct LogState {
  std::mutex mutex;
  std::deque<std::string> history;
  std::ofstream file;
  LogLevel echo = LogLevel::Log;
};

// Built on first use, so logging works even from another file's static initialiser.
LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
    default: return "";
  }
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  auto& s = State();
  std::string line = std::string(Prefix(level)) + std::string(text);
  std::lock_guard lock(s.mutex);
  if (level >= s.echo) std::cerr << line << '\n';
  if (s.file.is_open()) {
    s.file << line << '\n';
    // Flushed per line, so lines already logged survive a crash of the program.
    s.file.flush();
  }
  s.history.push_back(std::move(line));
  if (s.history.size() > kHistoryLimit) s.history.pop_front();
}

void Log::SetFile(const std::filesystem::path& path) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file.is_open()) s.file.close();
  if (!path.empty()) s.file.open(path, std::ios::app);
}

void Log::StartRotatedFile(const std::filesystem::path& path, int keep) {
  auto numbered = [&path](int n) { return n == 0 ? path : std::filesystem::path(path.string() + "." + std::to_string(n)); };
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file.is_open()) s.file.close();
  std::error_code ec;
  std::filesystem::remove(numbered(keep - 1), ec);
  // Renames from the oldest down, so each target name is already free: with keep 3, path.2 is
  // removed, path.1 becomes path.2 and path becomes path.1. A missing file only sets ec.
  for (int n = keep - 2; n >= 0; --n) std::filesystem::rename(numbered(n), numbered(n + 1), ec);
  s.file.open(path, std::ios::trunc);
}

void Log::SetEchoLevel(LogLevel minimum) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = minimum;
}

bool Log::Contains(std::string_view text) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  for (const auto& line : s.history)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

std::vector<std::string> Log::History() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Copied under the lock, so the caller can walk the result while other threads log.
  return {s.history.begin(), s.history.end()};
}

void Log::ClearHistory() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.history.clear();
}

}  // namespace engine
