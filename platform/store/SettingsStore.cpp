/*
 * Keeps typed values in one SQLite table through five statements prepared once and reused for the
 * life of the store. Open() checks the file before it configures it, and any failure there throws.
 * Later calls bind, step and reset a shared statement, and a failure goes through Report()
 * instead. The reset is part of the contract: a statement left in mid-step cannot be bound again,
 * so every Find() needs a Release(), and Step() resets for itself.
 */
#include "platform/store/SettingsStore.h"

#include <climits>
#include <sqlite3.h>

#include "platform/core/Log.h"
#include "platform/store/StoreError.h"

namespace engine {

namespace {

// No declared type on `value`: SQLite then keeps each value's storage class (INTEGER, REAL,
// TEXT) exactly as bound, which is how a value keeps its type.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

std::optional<PrefValue> ReadValue(sqlite3_stmt* stmt, int column) {
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: {
      sqlite3_int64 v = sqlite3_column_int64(stmt, column);
      // SQLite integers have 64 bits. One outside int, such as 3000000000, counts as unreadable
      // and is not cut down to a wrong number.
      if (v < INT_MIN || v > INT_MAX) return std::nullopt;
      return PrefValue(static_cast<int>(v));
    }
    case SQLITE_FLOAT:
      return PrefValue(static_cast<float>(sqlite3_column_double(stmt, column)));
    case SQLITE_TEXT: {
      auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
      // The byte count, asked for after the text, sets the length, so a zero byte inside the
      // string does not end it.
      return PrefValue(std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))));
    }
    default:
      return std::nullopt;  // NULL or BLOB: not written by this store
  }
}

// Indexes count from 1. The pointer stays bound after the reset, so each use must bind afresh
// before it steps.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // SQLITE_STATIC: every caller steps and resets before the text goes away.
  sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

}  // namespace

const char* ToString(PrefType type) {
  switch (type) {
    case PrefType::Int:
      return "int";
    case PrefType::Float:
      return "float";
    case PrefType::String:
      return "string";
  }
  return "?";
}

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) {
  try {
    Open();
  } catch (...) {
    // Leave a refused file exactly as it was: no checkpoint of a WAL into it on close.
    if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // The destructor does not run when a constructor throws, so the handle and any prepared
    // statements must be released here.
    Close();
    throw;
  }
}

SettingsStore::~SettingsStore() { Close(); }

void SettingsStore::Open() {
  int rc =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite normally hands back a handle even when opening fails, and Fail() reads the reason
    // from it. Without a handle only the result code can be turned into text.
    if (!db_) throw StoreError(path_, std::string("cannot open: ") + sqlite3_errstr(rc));
    Fail("cannot open");
  }
  // SQLite may quietly open a write-protected file for reading only and still return SQLITE_OK, so
  // this has to be asked separately.
  if (sqlite3_db_readonly(db_, "main") == 1)
    throw StoreError(path_, "cannot open for writing: the file is read-only");
  // A lock held by another connection is waited on for up to two seconds before a statement fails.
  sqlite3_busy_timeout(db_, 2000);

  // Read the whole file before anything writes to it, so a damaged one is refused untouched.
  sqlite3_stmt* check = Prepare("PRAGMA quick_check");
  std::string verdict;
  // A sound file gives the single row "ok"; a damaged one can give several, which are joined as
  // "first; second".
  while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
    if (!verdict.empty()) verdict += "; ";
    verdict += reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
  }
  // Finalized before either throw below, since Close() does not know this statement.
  sqlite3_finalize(check);
  if (rc != SQLITE_DONE) Fail("cannot read");
  if (verdict != "ok") throw StoreError(path_, "the file is damaged: " + verdict);

  // An in-memory database keeps its own journal mode, and the statement still succeeds.
  Exec("PRAGMA journal_mode=WAL");
  Exec("PRAGMA synchronous=NORMAL");
  // Must come before the statements below: SQLite resolves table names while preparing, so they
  // would fail on a new file.
  Exec(kSchema);
  getStmt_ = Prepare("SELECT value FROM prefs WHERE key = ?1");
  upsertStmt_ = Prepare(
      "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
      "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
  deleteStmt_ = Prepare("DELETE FROM prefs WHERE key = ?1");
  deleteAllStmt_ = Prepare("DELETE FROM prefs");
  entriesStmt_ = Prepare("SELECT key, value FROM prefs ORDER BY key");
}

// Works after a half-finished Open() too, since finalizing a null statement does nothing. Clearing
// the pointers makes a second call harmless.
void SettingsStore::Close() {
  for (sqlite3_stmt* s : {getStmt_, upsertStmt_, deleteStmt_, deleteAllStmt_, entriesStmt_})
    sqlite3_finalize(s);
  getStmt_ = upsertStmt_ = deleteStmt_ = deleteAllStmt_ = entriesStmt_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void SettingsStore::Exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    // The reason is copied out before the message is freed, because the exception outlives it.
    std::string reason = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    throw StoreError(path_, std::string("cannot set up (") + sql + "): " + reason);
  }
}

// The caller owns the result: Open() finalizes its check itself, and the stored ones go in
// Close().
sqlite3_stmt* SettingsStore::Prepare(const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
    Fail("cannot read");
  return stmt;
}

void SettingsStore::Fail(const std::string& what) {
  // The low byte is the primary code, so extended codes match too: 779 & 0xff is 11,
  // SQLITE_CORRUPT. A file that is no database has another code and keeps the caller's wording.
  bool damaged = (sqlite3_errcode(db_) & 0xff) == SQLITE_CORRUPT;
  throw StoreError(path_, (damaged ? "the file is damaged" : what) + ": " + sqlite3_errmsg(db_));
}

// Call it straight after the failing call, since the next call on the connection may replace the
// message. A later success does not clear lastError_.
void SettingsStore::Report(const char* action, std::string_view key) {
  lastError_ =
      std::string("cannot ") + action + " \"" + std::string(key) + "\": " + sqlite3_errmsg(db_);
  Debug::LogError("settings store " + path_ + ": " + lastError_);
}

// For statements that return no rows. Deleting a key that does not exist also ends in SQLITE_DONE
// and so counts as success.
bool SettingsStore::Step(sqlite3_stmt* stmt, const char* action, std::string_view key) {
  bool ok = sqlite3_step(stmt) == SQLITE_DONE;
  if (!ok) Report(action, key);
  // Runs after a failure as well, so that the next caller can bind.
  sqlite3_reset(stmt);
  return ok;
}

// The key is the primary key, so there is at most one row and one step is enough. False means
// either missing or failed, and only a failure is logged.
bool SettingsStore::Find(std::string_view key) {
  BindText(getStmt_, 1, key);
  int rc = sqlite3_step(getStmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) Report("read", key);
  return false;
}

void SettingsStore::Release() { sqlite3_reset(getStmt_); }

int SettingsStore::GetInt(std::string_view key, int defaultValue) {
  int result = defaultValue;
  // Types are compared, not converted: a stored 3.0 is REAL, so GetInt() gives the default for it.
  if (Find(key) && sqlite3_column_type(getStmt_, 0) == SQLITE_INTEGER) {
    sqlite3_int64 v = sqlite3_column_int64(getStmt_, 0);
    if (v >= INT_MIN && v <= INT_MAX) result = static_cast<int>(v);
  }
  Release();
  return result;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) {
  float result = defaultValue;
  if (Find(key) && sqlite3_column_type(getStmt_, 0) == SQLITE_FLOAT)
    result = static_cast<float>(sqlite3_column_double(getStmt_, 0));
  Release();
  return result;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) {
  std::string result(defaultValue);
  if (Find(key) && sqlite3_column_type(getStmt_, 0) == SQLITE_TEXT) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(getStmt_, 0));
    // Copied before Release(), because the reset invalidates SQLite's pointer.
    result.assign(text, static_cast<size_t>(sqlite3_column_bytes(getStmt_, 0)));
  }
  Release();
  return result;
}

std::optional<PrefValue> SettingsStore::Get(std::string_view key) {
  std::optional<PrefValue> result;
  if (Find(key)) result = ReadValue(getStmt_, 0);
  Release();
  return result;
}

// The upsert replaces whatever the key held, so setting an int over a string changes the type as
// well.
void SettingsStore::SetInt(std::string_view key, int value) {
  BindText(upsertStmt_, 1, key);
  sqlite3_bind_int(upsertStmt_, 2, value);
  Step(upsertStmt_, "write", key);
}

void SettingsStore::SetFloat(std::string_view key, float value) {
  BindText(upsertStmt_, 1, key);
  // Widening a float to double is exact, so a finite value reads back as the same float.
  sqlite3_bind_double(upsertStmt_, 2, value);
  Step(upsertStmt_, "write", key);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  BindText(upsertStmt_, 1, key);
  BindText(upsertStmt_, 2, value);
  Step(upsertStmt_, "write", key);
}

void SettingsStore::Set(std::string_view key, const PrefValue& value) {
  if (auto* i = std::get_if<int>(&value))
    SetInt(key, *i);
  else if (auto* f = std::get_if<float>(&value))
    SetFloat(key, *f);
  else
    SetString(key, std::get<std::string>(value));
}

// True for a value of any type, even one for which Get() gives nothing.
bool SettingsStore::HasKey(std::string_view key) {
  bool found = Find(key);
  Release();
  return found;
}

void SettingsStore::DeleteKey(std::string_view key) {
  BindText(deleteStmt_, 1, key);
  Step(deleteStmt_, "delete", key);
}

// The last argument only fills the log message; the statement has no parameter.
void SettingsStore::DeleteAll() { Step(deleteAllStmt_, "delete", "every key"); }

// If a step fails midway, the entries read so far are still returned.
std::vector<PrefEntry> SettingsStore::Entries() {
  std::vector<PrefEntry> out;
  int rc;
  while ((rc = sqlite3_step(entriesStmt_)) == SQLITE_ROW) {
    auto* key = reinterpret_cast<const char*>(sqlite3_column_text(entriesStmt_, 0));
    std::string k(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(entriesStmt_, 0)));
    // Rows whose value ReadValue() cannot represent are left out, although HasKey() finds them.
    if (auto value = ReadValue(entriesStmt_, 1)) out.push_back({std::move(k), std::move(*value)});
  }
  if (rc != SQLITE_DONE) Report("list", "every key");
  sqlite3_reset(entriesStmt_);
  return out;
}

}  // namespace engine
