#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

enum class PrefType { Int, Float, String };

// "int", "float", "string": the names the driver prints.
const char* ToString(PrefType type);

using PrefValue = std::variant<int, float, std::string>;

struct PrefEntry {
  std::string key;
  PrefValue value;
  PrefType type() const { return static_cast<PrefType>(value.index()); }
};

// A typed key-value store in one SQLite file (or ":memory:"). Every set is one auto-committed
// upsert in WAL mode with synchronous=NORMAL: durable across a crash of the process, at the
// cost of one WAL append per set. Values keep the type they were stored with.
//
// Opening throws StoreError (path + SQLite's reason) for a file that is not a database, is
// damaged, cannot be read or is read-only; such a file is left untouched. After a successful
// open a failing statement (disk full, another process holding a lock) does not throw: it is
// logged as an error, remembered in lastError(), and reads give the caller's default.
//
// A store is the file's only writer while it is open (a second store on the same file, in this
// process or another, is refused with StoreError until the first closes): what was read from the
// file or written to it is kept in memory, and reads of a key already seen do not touch the file (a
// read costs a query and a file lock otherwise). A value enters that copy only once the file holds
// it; a failed write leaves the key to be read from the file again.
//
// A write (set or delete) that cannot be made now is not dropped: it is kept, reads see it, and
// it is written by the next call that reaches the file (RetryPending() included) once the file
// can be written again. The setter then returns false, so a caller can tell it is not yet
// durable.
class SettingsStore {
 public:
  static constexpr const char* kInMemory = ":memory:";

  explicit SettingsStore(std::string path);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  const std::string& path() const { return path_; }

  // Reads give defaultValue when the key is missing or holds another type.
  int GetInt(std::string_view key, int defaultValue = 0);
  float GetFloat(std::string_view key, float defaultValue = 0.0f);
  std::string GetString(std::string_view key, std::string_view defaultValue = {});
  std::optional<PrefValue> Get(std::string_view key);

  // True once the value is in the file; false when it is kept to be written later.
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  bool Set(std::string_view key, const PrefValue& value);

  bool HasKey(std::string_view key);
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  // Writes what is kept from earlier failures, without waiting on a lock; true when nothing is
  // left. Every other call tries this first.
  bool RetryPending();
  size_t pendingWrites() const { return pending_.size(); }

  // Every key in byte order of its UTF-8 text, with its type and value.
  std::vector<PrefEntry> Entries();

  // The last statement failure after opening, empty while none happened.
  const std::string& lastError() const { return lastError_; }

 private:
  void Open();
  void Close();
  void Exec(const char* sql);
  sqlite3_stmt* Prepare(const char* sql);
  [[noreturn]] void Fail(const std::string& what);
  void Report(const char* action, std::string_view key);
  bool Step(sqlite3_stmt* stmt, const char* action, std::string_view key, bool report = true);
  // One write to the file now: a value, or a delete when `value` is empty.
  // Keeps the copy in memory in step with the file.
  bool Write(std::string_view key, const std::optional<PrefValue>& value, bool report = true);
  bool WriteToFile(std::string_view key, const std::optional<PrefValue>& value, bool report);
  bool WriteOrKeep(std::string_view key, std::optional<PrefValue> value);
  const std::optional<PrefValue>* PendingFor(std::string_view key) const;
  // A row of the file as last read or written: absent, a value, or one this store cannot read.
  struct KnownRow {
    bool present = false;
    std::optional<PrefValue> value;
  };
  // The row of `key`, from memory or else from the file; false when the file could not be read.
  bool Row(std::string_view key, KnownRow& row);
  void Remember(std::string_view key, const std::optional<PrefValue>& value);
  void WarnType(std::string_view key, const char* wanted, const PrefValue& held);
  void WarnUnreadable(std::string_view key);
  void Release();
  void TakeLock();

  std::string path_;
  sqlite3* db_ = nullptr;
  int lockFd_ = -1;  // flock on "<path>.lock" while open
  sqlite3_stmt* getStmt_ = nullptr;
  sqlite3_stmt* upsertStmt_ = nullptr;
  sqlite3_stmt* deleteStmt_ = nullptr;
  sqlite3_stmt* deleteAllStmt_ = nullptr;
  sqlite3_stmt* entriesStmt_ = nullptr;
  std::string lastError_;
  // Writes not yet in the file, oldest first, one per key (an empty value deletes the key).
  std::vector<std::pair<std::string, std::optional<PrefValue>>> pending_;
  std::set<std::string, std::less<>> warned_;  // keys already warned about
  std::map<std::string, KnownRow, std::less<>> known_;
};

}  // namespace engine
