#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Persistent key-value preferences (int, float, string) on one SQLite file.
// Reads are answered from memory; every write is committed before the call returns, so a value
// survives the process being killed right afterwards (WAL with synchronous=NORMAL: safe against a
// process crash, not against a power cut).
// Not thread-safe by design: only the main thread may use it, like every engine object.
class Preferences {
 public:
  // One stored value; the alternative held is the type it was written with.
  using Value = std::variant<int, float, std::string>;

  Preferences() = default;
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  // Opens (creating folder and file when needed) and loads the store; ":memory:" keeps it in RAM.
  // A corrupt or unreadable file is moved aside as "<file>.corrupt-<unix time>" and a fresh one
  // is created. Returns false only when no file could be used and the store fell back to memory.
  bool Open(const std::filesystem::path& dbFile);
  // Closes the database; the store is empty afterwards.
  void Close();

  // Typed reads; a missing key or one stored with another type gives the caller's default.
  int GetInt(const std::string& key, int def) const;
  float GetFloat(const std::string& key, float def) const;
  std::string GetString(const std::string& key, std::string def) const;

  // Typed writes; they replace a value of any type under that key.
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);

  // True when the key holds a value of any type.
  bool HasKey(const std::string& key) const;
  // Removes one key; unknown keys are ignored.
  void DeleteKey(const std::string& key);
  // Removes every key.
  void DeleteAll();
  // The stored value as text whatever its type (floats shortest round-trip, e.g. "0.5").
  std::optional<std::string> DescribeValue(const std::string& key) const;

  // The store the live engine uses; an in-memory one of that engine when none was set, so code
  // under test runs and a fresh engine starts with nothing stored.
  static Preferences& Instance();
  // Makes this store the one Instance() returns for the live engine; nullptr goes back to the
  // in-memory one.
  static void SetInstance(Preferences* store);

 private:
  struct DatabaseCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
  enum class OpenResult { Ok, Damaged, Unavailable };

  OpenResult TryOpen(const std::filesystem::path& dbFile, std::string& reason);
  OpenResult Configure(bool onDisk, std::string& reason);
  OpenResult CheckIntegrity(std::string& reason);
  OpenResult CheckSchema(std::string& reason);
  OpenResult PrepareStatements(std::string& reason);
  OpenResult LoadValues(std::string& reason);
  OpenResult Classify(int code, std::string& reason) const;
  void Write(const std::string& key, Value value);
  // Steps a write statement; op, key and content describe it to the CommitLog ("set", "delete",
  // "clear"). False, logged, when it failed.
  bool Run(sqlite3_stmt* statement, const char* op, const std::string& key, const std::string& content);
  static std::string ValueText(const Value& value);

  std::unique_ptr<sqlite3, DatabaseCloser> db_;
  // Declared after db_ so they are finalized before the connection closes.
  Statement upsert_;
  Statement deleteOne_;
  Statement deleteAll_;
  std::unordered_map<std::string, Value> values_;
  std::filesystem::path file_;
};

}  // namespace engine
