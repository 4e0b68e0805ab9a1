/*
 * Keeps events in a SQLite table and hands them out oldest first. Open must come first: it tries
 * the file, then a fresh file, then memory. Append inserts and trims in one transaction, Oldest
 * reads without deleting, and Remove deletes what the caller names. count_ mirrors the number of
 * rows so that Count needs no query, which is why a change to the table has to update it.
 */
#include "sdk/analytics/EventQueue.h"

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/platform/AsideFile.h"

namespace sdk {
namespace fs = std::filesystem;

namespace {

constexpr const char* kMemory = ":memory:";
// AUTOINCREMENT never hands out a deleted row's seq again, so a late Remove cannot hit a newer
// event. UNIQUE makes a second insert of the same id fail.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events(seq INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT NOT NULL UNIQUE,"
    " service TEXT NOT NULL, name TEXT NOT NULL, params TEXT NOT NULL, time REAL NOT NULL,"
    " session TEXT NOT NULL)";

struct Finalizer {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

// Gives null without a database or when the SQL does not compile; callers test for it.
Statement Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  if (db) sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  return Statement(raw);
}

std::string Text(sqlite3_stmt* s, int column) {
  const auto* text = sqlite3_column_text(s, column);
  // The text is fetched before its byte count, since fetching may convert the value and change its
  // size.
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(s, column)))
              : std::string();
}

void BindText(sqlite3_stmt* s, int index, const std::string& text) {
  // SQLITE_TRANSIENT makes SQLite copy the text: a temporary such as params.dump() is gone before
  // the statement runs.
  sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// A lock held by another running copy is no damage: moving that file aside would lose its events.
bool Busy(int code) {
  // Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
  // 0xff is 5, SQLITE_BUSY.
  const int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM;
}

}  // namespace

void EventQueue::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

EventQueue::~EventQueue() = default;

void EventQueue::Close() {
  db_.reset();
  count_ = 0;
}

bool EventQueue::Exec(const char* sql, std::string& reason) {
  char* message = nullptr;
  const int rc = sqlite3_exec(db_.get(), sql, nullptr, nullptr, &message);
  if (rc == SQLITE_OK) return true;
  reason = message ? message : sqlite3_errstr(rc);
  sqlite3_free(message);
  // Open looks for this prefix to tell a locked file from a damaged one.
  if (Busy(rc)) reason = "busy: " + reason;
  return false;
}

bool EventQueue::TryOpen(const fs::path& file, std::string& reason) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  // Owned even after a failed open, because SQLite usually returns a handle then too and it must
  // be closed.
  db_.reset(raw);
  if (rc != SQLITE_OK) {
    reason = sqlite3_errstr(rc);
    return false;
  }
  sqlite3_busy_timeout(db_.get(), 250);
  if (file != kMemory && !Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", reason)) return false;
  if (!Exec(kSchema, reason)) return false;
  // A sound file gives the single row ok; otherwise the first row already describes a fault.
  Statement check = Prepare(db_.get(), "PRAGMA quick_check");
  if (!check || sqlite3_step(check.get()) != SQLITE_ROW || Text(check.get(), 0) != "ok") {
    reason = "integrity check failed";
    return false;
  }
  // The columns are read back by position: a table of another layout is a damaged file.
  Statement probe = Prepare(db_.get(), "SELECT seq, id, service, name, params, time, session FROM events LIMIT 1");
  if (!probe) {
    reason = sqlite3_errmsg(db_.get());
    return false;
  }
  count_ = StoredCount();
  return true;
}

bool EventQueue::Open(const fs::path& file) {
  Close();
  std::error_code ec;
  if (file != kMemory && file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  std::string reason;
  if (TryOpen(file, reason)) return true;
  if (file != kMemory && reason.rfind("busy:", 0) != 0 && fs::exists(file, ec)) {
    // Needs the open connection, so it comes before Close.
    engine::KeepCompanionsOnClose(db_.get());
    Close();
    const fs::path aside = engine::MoveStoreAside(file);
    engine::Log::Error("Analytics: the event queue " + file.string() + " is unusable (" + reason + "); moved aside to " +
                       (aside.empty() ? std::string("<failed>") : aside.string()) + ", starting a new queue");
    if (TryOpen(file, reason)) return true;
  }
  engine::Log::Error("Analytics: cannot use the event queue " + file.string() + " (" + reason +
                     "); events are kept in memory for this run");
  TryOpen(kMemory, reason);
  return false;
}

int EventQueue::Append(AnalyticsEvent& event, int maxQueued) {
  if (!db_) return 0;
  Statement insert = Prepare(db_.get(), "INSERT INTO events(id, service, name, params, time, session) VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
  // Runs after the insert and so counts the new row: with a limit of 100 and 101 rows it deletes
  // 1, with 40 rows max gives 0 and nothing goes.
  Statement trim = Prepare(db_.get(),
                           "DELETE FROM events WHERE seq IN (SELECT seq FROM events ORDER BY seq"
                           " LIMIT max(0, (SELECT count(*) FROM events) - ?1))");
  if (!insert || !trim) return 0;
  BindText(insert.get(), 1, event.id);
  BindText(insert.get(), 2, event.service);
  BindText(insert.get(), 3, event.name);
  BindText(insert.get(), 4, event.params.dump());
  sqlite3_bind_double(insert.get(), 5, event.time);
  BindText(insert.get(), 6, event.session);
  // At least 1, or the trim would delete the event just stored.
  sqlite3_bind_int(trim.get(), 1, maxQueued < 1 ? 1 : maxQueued);
  std::string reason;
  // One transaction: the new event and the trim are committed together or not at all.
  Exec("BEGIN IMMEDIATE", reason);
  if (sqlite3_step(insert.get()) != SQLITE_DONE) {
    engine::Log::Error(std::string("Analytics: could not queue an event: ") + sqlite3_errmsg(db_.get()));
    Exec("ROLLBACK", reason);
    return 0;
  }
  event.seq = sqlite3_last_insert_rowid(db_.get());
  sqlite3_step(trim.get());
  const int dropped = sqlite3_changes(db_.get());
  if (!Exec("COMMIT", reason)) {
    engine::Log::Error("Analytics: could not commit an event: " + reason);
    Exec("ROLLBACK", reason);
    count_ = StoredCount();
    return 0;
  }
  // One row came and dropped went: 500 rows with a limit of 100 lose 401, and 500 + 1 - 401 is
  // 100.
  count_ += 1 - dropped;
  return dropped;
}

std::vector<AnalyticsEvent> EventQueue::Oldest(int limit) const {
  std::vector<AnalyticsEvent> out;
  Statement select = Prepare(db_.get(), "SELECT seq, id, service, name, params, time, session FROM events ORDER BY seq LIMIT ?1");
  if (!select) return out;
  sqlite3_bind_int(select.get(), 1, limit);
  while (sqlite3_step(select.get()) == SQLITE_ROW) {
    AnalyticsEvent e;
    e.seq = sqlite3_column_int64(select.get(), 0);
    e.id = Text(select.get(), 1);
    e.service = Text(select.get(), 2);
    e.name = Text(select.get(), 3);
    // Exceptions are off, so unreadable text gives a discarded value, which the next line turns
    // into {}; one bad row does not stop the batch.
    e.params = nlohmann::json::parse(Text(select.get(), 4), nullptr, false);
    if (!e.params.is_object()) e.params = nlohmann::json::object();
    e.time = sqlite3_column_double(select.get(), 5);
    e.session = Text(select.get(), 6);
    out.push_back(std::move(e));
  }
  return out;
}

void EventQueue::Remove(const std::vector<std::int64_t>& seqs) {
  Statement remove = Prepare(db_.get(), "DELETE FROM events WHERE seq = ?1");
  if (!remove || seqs.empty()) return;
  std::string reason;
  Exec("BEGIN IMMEDIATE", reason);
  for (std::int64_t seq : seqs) {
    sqlite3_bind_int64(remove.get(), 1, seq);
    sqlite3_step(remove.get());
    // A stepped statement must be reset before it can be bound again.
    sqlite3_reset(remove.get());
  }
  if (!Exec("COMMIT", reason)) {
    engine::Log::Error("Analytics: could not forget sent events: " + reason);
    Exec("ROLLBACK", reason);
  }
  // Counted afresh, not reduced by seqs.size(): Append may have trimmed some of these rows while
  // the batch was under way.
  count_ = StoredCount();
}

int EventQueue::StoredCount() const {
  Statement count = Prepare(db_.get(), "SELECT count(*) FROM events");
  return count && sqlite3_step(count.get()) == SQLITE_ROW ? sqlite3_column_int(count.get(), 0) : 0;
}

}  // namespace sdk
