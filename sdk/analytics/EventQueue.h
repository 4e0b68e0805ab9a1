#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "sdk/analytics/AnalyticsEvent.h"

struct sqlite3;

namespace sdk {

// The analytics events not yet accepted by the collector, in one SQLite file (WAL,
// synchronous=NORMAL): an event is committed before Append returns, so a killed program loses
// none. A file that cannot be read is moved aside with one error line and a fresh queue starts.
// Main thread only.
class EventQueue {
 public:
  EventQueue() = default;
  ~EventQueue();
  EventQueue(const EventQueue&) = delete;
  EventQueue& operator=(const EventQueue&) = delete;

  // Opens or creates the file (":memory:" for a queue that lives in RAM); false when neither the
  // file nor a fresh one could be used (the queue then lives in memory for this run).
  bool Open(const std::filesystem::path& file);
  void Close();

  // Stores the event (its seq is filled in) and then drops the oldest events beyond maxQueued;
  // returns how many were dropped.
  int Append(AnalyticsEvent& event, int maxQueued);
  // The oldest events, at most `limit`.
  std::vector<AnalyticsEvent> Oldest(int limit) const;
  // Forgets the events with these seq numbers (the collector has them).
  void Remove(const std::vector<std::int64_t>& seqs);
  // Events waiting.
  int Count() const { return count_; }

 private:
  bool TryOpen(const std::filesystem::path& file, std::string& reason);
  bool Exec(const char* sql, std::string& reason);
  int StoredCount() const;

  struct Closer {
    void operator()(sqlite3* db) const;
  };
  std::unique_ptr<sqlite3, Closer> db_;
  int count_ = 0;
};

}  // namespace sdk
