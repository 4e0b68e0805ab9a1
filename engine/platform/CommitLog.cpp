/*
 * Writes one JSON line per call to a file descriptor shared by the whole process. Open and Close
 * swap that descriptor, and Begin and Commit both go through Append, which returns at once while
 * none is set.
 */
#include "engine/platform/CommitLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// -1 means that recording is off.
std::atomic<int> logFd{-1};

void Append(std::string_view phase, std::string_view store, std::string_view op, std::string_view key,
            std::string_view content) {
  const int fd = logFd.load();
  if (fd < 0) return;
  const nlohmann::json line = {{"phase", phase}, {"store", store}, {"op", op}, {"key", key}, {"content", content}};
  // Replacement keeps a value that is not valid UTF-8 from throwing; the check compares the
  // store's text with the same replacement.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    // A signal can interrupt the write before any byte has gone out, so it is tried again. Other
    // failures drop the rest of the line without a report.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

}  // namespace

bool CommitLog::Open(const std::filesystem::path& file, std::string* error) {
  // O_APPEND continues an existing log instead of replacing it, and O_CLOEXEC keeps the descriptor
  // out of programs started later.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  // The new descriptor is in place before the old one closes, so changing files does not switch
  // recording off in between.
  const int old = logFd.exchange(fd);
  if (old >= 0) ::close(old);
  return true;
}

void CommitLog::Close() {
  const int old = logFd.exchange(-1);
  if (old >= 0) ::close(old);
}

bool CommitLog::enabled() { return logFd.load() >= 0; }

void CommitLog::Begin(std::string_view store, std::string_view op, std::string_view key, std::string_view content) {
  Append("begin", store, op, key, content);
}

void CommitLog::Commit(std::string_view store, std::string_view op, std::string_view key, std::string_view content) {
  Append("commit", store, op, key, content);
}

std::string CommitLog::Fingerprint(std::span<const uint8_t> bytes) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (uint8_t b : bytes) {
    hash ^= b;
    hash *= 0x100000001b3ull;
  }
  // Sixteen digits and the closing zero.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace engine
