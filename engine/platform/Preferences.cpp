/*
 * Stores typed preferences in a SQLite table and serves reads from an in-memory map that is filled
 * when the store opens. Opening runs a fixed chain of journal setup, integrity check, schema
 * check, statement preparation and loading, and its first failure decides whether the file is
 * moved aside and replaced or left alone. When no file can be used, the same code runs on an
 * in-memory database. Setters and deletes first run a prepared statement and then update the map,
 * even if the statement failed. One engine-wide pointer selects the current store, with an
 * in-memory store standing in when none is set.
 */
#include "engine/platform/Preferences.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/AsideFile.h"
#include "engine/platform/CommitLog.h"

namespace engine {
namespace fs = std::filesystem;


namespace {

// SQLite's special name for a database without a file. It is also compared with file paths here to
// skip the steps that make sense only on disk.
constexpr const char* kMemory = ":memory:";
// Must match the user_version set in kCreateSchema, or a newly created file would be rejected at
// the next open.
constexpr int kSchemaVersion = 1;
// Waiting longer would freeze the main thread; a second running copy is the only writer expected.
constexpr int kBusyTimeoutMs = 250;
// The numbers allowed for kind are the variant indexes that Write stores. The value column has no
// declared type, so SQLite keeps what was bound without converting it, and LoadValues can check
// the storage class.
constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL CHECK(kind BETWEEN 0 AND 2), value);"
    "PRAGMA user_version=1;"
    "COMMIT;";
const std::array<const char*, 3> kColumns = {"key", "kind", "value"};
template <class... F>
struct Overload : F... {
  using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

std::string ColumnText(sqlite3_stmt* statement, int column) {
  // The text is fetched before its byte count, so that the count refers to the UTF-8 form. Using
  // the count also preserves embedded zero bytes.
  const auto* text = sqlite3_column_text(statement, column);
  if (!text) return {};
  return {reinterpret_cast<const char*>(text),
          static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// First column of every row of a one-off query; the SQLite result code on failure.
int QueryColumn(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) rows.push_back(ColumnText(raw, 0));
  sqlite3_finalize(raw);
  // Running out of rows is the success case. After a failure, `rows` may still hold the rows read
  // before it.
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// This overload of to_chars gives the shortest text that reads back as the same float, independent
// of locale: 0.1f becomes "0.1".
std::string FloatText(float value) {
  std::array<char, 32> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return ec == std::errc() ? std::string(buffer.data(), end) : std::string("nan");
}

// The stores of one engine: the one set by the program, and the in-memory one used until then.
struct PreferenceStores : EngineState {
  PreferenceStores() { (void)memory.Open(kMemory); }
  Preferences memory;
  Preferences* current = nullptr;
};

}  // namespace

void Preferences::DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void Preferences::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

// A current store that is destroyed unregisters itself, so that Instance() falls back to the
// in-memory store instead of returning a dangling reference.
Preferences::~Preferences() {
  if (auto* stores = Engine::FindCurrent<PreferenceStores>(); stores && stores->current == this) stores->current = nullptr;
}

// Returns true when the requested store is in use, possibly after the old file was moved aside and
// a fresh one created. False means the values live in memory, but the object can still be used.
bool Preferences::Open(const fs::path& dbFile) {
  Close();
  std::string reason;
  std::error_code ec;
  if (dbFile != kMemory && dbFile.has_parent_path()) fs::create_directories(dbFile.parent_path(), ec);
  OpenResult result = TryOpen(dbFile, reason);
  // A file that could not be opened also counts as Damaged, so the existence check avoids moving
  // something that was never created.
  if (result == OpenResult::Damaged && dbFile != kMemory && fs::exists(dbFile, ec)) {
    // This call needs the open handle, so it precedes Close, and the connection is closed before
    // the file is moved.
    KeepCompanionsOnClose(db_.get());
    Close();
    const fs::path aside = MoveStoreAside(dbFile);
    Log::Error("Preferences: " + dbFile.string() + " is unusable (" + reason + "); moved aside to " +
               (aside.empty() ? std::string("<failed>") : aside.string()) +
               ", starting a fresh store");
    result = TryOpen(dbFile, reason);
  }
  if (result == OpenResult::Ok) return true;
  Close();
  Log::Error("Preferences: cannot use " + dbFile.string() + " (" + reason +
             "); preferences are kept in memory for this run");
  // Comes after the log line because TryOpen may overwrite `reason`.
  TryOpen(kMemory, reason);
  return false;
}

void Preferences::Close() {
  // Statements are finalised before the connection they belong to is closed.
  deleteAll_.reset();
  deleteOne_.reset();
  upsert_.reset();
  db_.reset();
  values_.clear();
  file_.clear();
}

// On failure the handle stays in db_, since Open still needs it for the move aside; the caller is
// the one to call Close.
Preferences::OpenResult Preferences::TryOpen(const fs::path& dbFile, std::string& reason) {
  values_.clear();
  file_ = dbFile;
  sqlite3* raw = nullptr;
  // NOMUTEX turns off SQLite's locking of the connection, so a store must not be used from two
  // threads at once.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  const int rc = sqlite3_open_v2(dbFile.c_str(), &raw, flags, nullptr);
  db_.reset(raw);  // a handle comes back even on failure and must be closed
  if (rc != SQLITE_OK) return Classify(rc, reason);
  sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
  // The journal pragma is the first statement that reads the file, so it meets garbage first.
  OpenResult result = Configure(dbFile != kMemory, reason);
  // Later steps rely on earlier ones: the schema is read once the pages have been checked, and the
  // statements name a table that CheckSchema has created or verified.
  if (result == OpenResult::Ok) result = CheckIntegrity(reason);
  if (result == OpenResult::Ok) result = CheckSchema(reason);
  if (result == OpenResult::Ok) result = PrepareStatements(reason);
  if (result == OpenResult::Ok) result = LoadValues(reason);
  return result;
}

Preferences::OpenResult Preferences::Configure(bool onDisk, std::string& reason) {
  // An in-memory database cannot use WAL, so the mode check below would reject it.
  if (!onDisk) return OpenResult::Ok;
  std::vector<std::string> mode;
  if (int rc = QueryColumn(db_.get(), "PRAGMA journal_mode=WAL", mode); rc != SQLITE_OK)
    return Classify(rc, reason);
  if (mode.empty() || mode.front() != "wal") {
    reason = "cannot switch to WAL journal mode";
    return OpenResult::Damaged;
  }
  std::vector<std::string> ignored;
  if (int rc = QueryColumn(db_.get(), "PRAGMA synchronous=NORMAL", ignored); rc != SQLITE_OK)
    return Classify(rc, reason);
  return OpenResult::Ok;
}

Preferences::OpenResult Preferences::CheckIntegrity(std::string& reason) {
  std::vector<std::string> report;
  if (int rc = QueryColumn(db_.get(), "PRAGMA quick_check", report); rc != SQLITE_OK)
    return Classify(rc, reason);
  // quick_check returns the single row "ok" for a sound file and otherwise rows describing the
  // problems, of which the first is reported.
  if (report.size() == 1 && report.front() == "ok") return OpenResult::Ok;
  std::string first = report.empty() ? std::string("no answer") : report.front();
  std::replace(first.begin(), first.end(), '\n', ' ');
  reason = "integrity check failed: " + first;
  return OpenResult::Damaged;
}

Preferences::OpenResult Preferences::CheckSchema(std::string& reason) {
  std::vector<std::string> version, objects, columns;
  int rc = QueryColumn(db_.get(), "PRAGMA user_version", version);
  if (rc == SQLITE_OK) rc = QueryColumn(db_.get(), "SELECT count(*) FROM sqlite_schema", objects);
  if (rc != SQLITE_OK) return Classify(rc, reason);
  // Version 0 without any schema object is a brand-new database, so the table is created. Version
  // 0 with some table in it belongs to something else and falls through to the version error.
  if (version.at(0) == "0" && objects.at(0) == "0") {
    rc = sqlite3_exec(db_.get(), kCreateSchema, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return OpenResult::Ok;
    // sqlite3_exec stops at the first failing statement, which can leave the transaction from
    // BEGIN open.
    sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    return Classify(rc, reason);
  }
  if (version.at(0) != std::to_string(kSchemaVersion)) {
    reason = "unexpected schema version " + version.at(0);
    return OpenResult::Damaged;
  }
  rc = QueryColumn(db_.get(), "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", columns);
  if (rc != SQLITE_OK) return Classify(rc, reason);
  // The four-iterator form also compares lengths, so an extra column fails. A missing table gives
  // no rows and fails as well.
  if (std::equal(columns.begin(), columns.end(), kColumns.begin(), kColumns.end())) return OpenResult::Ok;
  reason = "unexpected table layout";
  return OpenResult::Damaged;
}

Preferences::OpenResult Preferences::PrepareStatements(std::string& reason) {
  const std::array<std::pair<Statement*, const char*>, 3> statements = {{
      {&upsert_,
       "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"
       " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
      {&deleteOne_, "DELETE FROM prefs WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM prefs"},
  }};
  for (auto [statement, sql] : statements) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement->reset(raw);
    if (rc != SQLITE_OK) return Classify(rc, reason);
  }
  return OpenResult::Ok;
}

Preferences::OpenResult Preferences::LoadValues(std::string& reason) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db_.get(), "SELECT key, kind, value FROM prefs", -1, &raw, nullptr);
  // Takes ownership at once, so that every return below finalises the statement.
  Statement select(raw);
  if (rc != SQLITE_OK) return Classify(rc, reason);
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    const int kind = sqlite3_column_int(raw, 1);
    // The type is read before the value is fetched in another form, because a conversion can make
    // the reported type meaningless.
    const int type = sqlite3_column_type(raw, 2);
    const sqlite3_int64 number = sqlite3_column_int64(raw, 2);
    std::string key = ColumnText(raw, 0);
    // Kind and storage class must agree, and the number must fit an int: kind 0 with 3000000000 is
    // refused, not truncated.
    if (kind == 0 && type == SQLITE_INTEGER && number >= std::numeric_limits<int>::min() &&
        number <= std::numeric_limits<int>::max()) {
      values_.insert_or_assign(std::move(key), Value(static_cast<int>(number)));
    } else if (kind == 1 && (type == SQLITE_FLOAT || type == SQLITE_NULL)) {
      // SQLite stores a NaN as NULL.
      const float value = type == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                              : static_cast<float>(sqlite3_column_double(raw, 2));
      values_.insert_or_assign(std::move(key), Value(value));
    } else if (kind == 2 && type == SQLITE_TEXT) {
      values_.insert_or_assign(std::move(key), Value(ColumnText(raw, 2)));
    } else {
      // One mismatched row rejects the whole store. The values loaded so far are dropped when Open
      // closes it.
      reason = "value of key '" + key + "' does not match its type";
      return OpenResult::Damaged;
    }
  }
  return rc == SQLITE_DONE ? OpenResult::Ok : Classify(rc, reason);
}

Preferences::OpenResult Preferences::Classify(int code, std::string& reason) const {
  reason = sqlite3_errstr(code);
  if (db_) {
    const std::string detail = sqlite3_errmsg(db_.get());
    if (detail != reason) reason += ": " + detail;
  }
  // Extended result codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and
  // 517 & 0xff is 5, SQLITE_BUSY.
  const int primary = code & 0xff;
  // A lock held by another running copy is no damage: moving that file aside would lose its data.
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM)
    return OpenResult::Unavailable;
  return OpenResult::Damaged;
}

int Preferences::GetInt(const std::string& key, int def) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return def;
  // A key stored with another type counts as absent: after SetString("n", "5"), GetInt("n", 1)
  // returns 1. The other getters behave alike.
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : def;
}

float Preferences::GetFloat(const std::string& key, float def) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return def;
  const float* value = std::get_if<float>(&it->second);
  return value ? *value : def;
}

std::string Preferences::GetString(const std::string& key, std::string def) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return def;
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : def;
}

void Preferences::SetInt(const std::string& key, int value) { Write(key, Value(value)); }

void Preferences::SetFloat(const std::string& key, float value) { Write(key, Value(value)); }

void Preferences::SetString(const std::string& key, const std::string& value) {
  Write(key, Value(value));
}

bool Preferences::HasKey(const std::string& key) const { return values_.contains(key); }

void Preferences::DeleteKey(const std::string& key) {
  // The statement is null while no database is open; then just the map changes.
  if (deleteOne_) {
    sqlite3_bind_text(deleteOne_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    Run(deleteOne_.get(), "delete", key, "");
  }
  values_.erase(key);
}

void Preferences::DeleteAll() {
  // The empty key makes Run report "all keys" if the statement fails.
  if (deleteAll_) Run(deleteAll_.get(), "clear", "", "");
  values_.clear();
}

std::optional<std::string> Preferences::DescribeValue(const std::string& key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return ValueText(it->second);
}

std::string Preferences::ValueText(const Value& value) {
  return std::visit(Overload{[](int v) { return std::to_string(v); },
                             [](float v) { return FloatText(v); },
                             [](const std::string& v) { return v; }},
                    value);
}

// Autocommit: each statement is its own transaction, durable in the WAL when step returns.
void Preferences::Write(const std::string& key, Value value) {
  if (upsert_) {
    sqlite3_stmt* s = upsert_.get();
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    // The variant index is the stored kind: 0 for int, 1 for float, 2 for string. Reordering the
    // alternatives of Value would misread existing files.
    sqlite3_bind_int(s, 2, static_cast<int>(value.index()));
    std::visit(Overload{[s](int v) { sqlite3_bind_int(s, 3, v); },
                        [s](float v) { sqlite3_bind_double(s, 3, static_cast<double>(v)); },
                        [s](const std::string& v) {
                          // SQLITE_STATIC makes SQLite read the caller's bytes without copying
                          // them. That holds because `value` and `key` outlive the Run call, which
                          // clears the bindings.
                          sqlite3_bind_text(s, 3, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
                        }},
               value);
    Run(s, "set", key, ValueText(value));
  }
  // The value is moved only here, after the bindings and the report text have finished with it.
  values_.insert_or_assign(key, std::move(value));
}

bool Preferences::Run(sqlite3_stmt* statement, const char* op, const std::string& key, const std::string& content) {
  // Decided once, so that Begin and Commit agree even if reporting is switched in between. A
  // statement that fails leaves a Begin without a Commit.
  const bool report = CommitLog::enabled() && file_ != kMemory;
  if (report) CommitLog::Begin("prefs", op, key, content);
  const int rc = sqlite3_step(statement);
  // Resetting makes the prepared statement ready for its next use, whatever the outcome of this
  // one.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc == SQLITE_DONE) {
    if (report) CommitLog::Commit("prefs", op, key, content);
    return true;
  }
  // The value stays in memory for this run; the game carries on.
  Log::Error(std::string("Preferences: could not ") + op + " '" + (key.empty() ? "all keys" : key) + "' in " +
             file_.string() + ": " + sqlite3_errstr(rc) + ": " + sqlite3_errmsg(db_.get()));
  return false;
}

Preferences& Preferences::Instance() {
  PreferenceStores& stores = Engine::Get().State<PreferenceStores>();
  return stores.current ? *stores.current : stores.memory;
}

// The pointer is not owned, and passing null returns to the in-memory store. No values are carried
// over from one store to the other.
void Preferences::SetInstance(Preferences* store) { Engine::Get().State<PreferenceStores>().current = store; }

}  // namespace engine
