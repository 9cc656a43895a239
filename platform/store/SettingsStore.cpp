/*
 * Keeps typed values in one SQLite table with two layers in memory over it: known_, a copy of rows
 * already read or written, and pending_, the writes the file refused. Open takes the lock, checks
 * the file and prepares the statements, and throws on failure; later failures are logged instead.
 * Get and HasKey retry pending_ first, then look in pending_, in known_ and at last in the file.
 * Set and DeleteKey share WriteOrKeep, which lets no write overtake an older kept one.
 */
#include "platform/store/SettingsStore.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

#include <climits>
#include <sqlite3.h>

#include "platform/core/Log.h"
#include "platform/store/StoreError.h"

namespace engine {

namespace {

// How long a write may wait for a lock held by another connection. RetryPending sets the wait to 0
// for its own writes and then restores this value.
constexpr int kBusyTimeoutMs = 2000;

// No declared type on `value`: SQLite then keeps each value's storage class (INTEGER, REAL,
// TEXT) exactly as bound, which is how a value keeps its type.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// An empty result means the row exists but cannot be given as a PrefValue. A stored 3000000000 is
// above INT_MAX (2147483647), so it comes back empty instead of being cut to 32 bits.
std::optional<PrefValue> ReadValue(sqlite3_stmt* stmt, int column) {
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: {
      sqlite3_int64 v = sqlite3_column_int64(stmt, column);
      if (v < INT_MIN || v > INT_MAX) return std::nullopt;
      return PrefValue(static_cast<int>(v));
    }
    case SQLITE_FLOAT:
      return PrefValue(static_cast<float>(sqlite3_column_double(stmt, column)));
    case SQLITE_TEXT: {
      // The text is fetched before its byte count, so the count is that of the UTF-8 form. Passing
      // the count keeps any zero bytes inside the string.
      auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
      return PrefValue(std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))));
    }
    default:
      return std::nullopt;  // NULL or BLOB: not written by this store
  }
}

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
    // The destructor does not run when a constructor throws, so the handle, the statements and the
    // lock have to be released here.
    Close();
    throw;
  }
}

SettingsStore::~SettingsStore() {
  if (db_ && !pending_.empty()) {
    // Last chance for what is kept: wait on the lock once, as a set does.
    size_t done = 0;
    while (done < pending_.size() && Write(pending_[done].first, pending_[done].second)) ++done;
    for (size_t i = done; i < pending_.size(); ++i)
      Debug::LogError("settings store " + path_ + ": \"" + pending_[i].first +
                      "\" could not be written before closing");
    pending_.clear();
  }
  Close();
}

void SettingsStore::TakeLock() {
  if (path_ == kInMemory) return;
  // What this store remembers of the file is only true while no other process writes it.
  lockFd_ = ::open((path_ + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFd_ < 0) return;  // an unwritable folder: opening the file says what is wrong
  // flock belongs to this one opening of the lock file, so a second store in the same process is
  // refused just like one in another process. LOCK_NB makes the refusal immediate instead of
  // waiting for the holder to close.
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    ::close(lockFd_);
    lockFd_ = -1;
    throw StoreError(path_, "in use by another running game (close it first)");
  }
}

void SettingsStore::Open() {
  TakeLock();
  int rc =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite normally hands out a handle even when opening fails, and Fail reads the reason from
    // it. Without a handle, only the return code can be turned into text.
    if (!db_) throw StoreError(path_, std::string("cannot open: ") + sqlite3_errstr(rc));
    Fail("cannot open");
  }
  // SQLite may open a write-protected file read-only although read-write was asked for, so a
  // successful open does not prove that the file can be written.
  if (sqlite3_db_readonly(db_, "main") == 1)
    throw StoreError(path_, "cannot open for writing: the file is read-only");
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);

  // Read the whole file before anything writes to it, so a damaged one is refused untouched.
  sqlite3_stmt* check = Prepare("PRAGMA quick_check");
  std::string verdict;
  // A sound file gives the single row "ok"; a damaged one gives a row for each problem, joined
  // here with "; ". The loop also ends on an error, which is why rc is tested before the verdict.
  while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
    if (!verdict.empty()) verdict += "; ";
    verdict += reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
  }
  sqlite3_finalize(check);
  if (rc != SQLITE_DONE) Fail("cannot read");
  if (verdict != "ok") throw StoreError(path_, "the file is damaged: " + verdict);

  Exec("PRAGMA journal_mode=WAL");
  Exec("PRAGMA synchronous=NORMAL");
  // The table must exist before the statements below are prepared, because SQLite looks up table
  // and column names while preparing.
  Exec(kSchema);
  getStmt_ = Prepare("SELECT value FROM prefs WHERE key = ?1");
  upsertStmt_ = Prepare(
      "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
      "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
  deleteStmt_ = Prepare("DELETE FROM prefs WHERE key = ?1");
  deleteAllStmt_ = Prepare("DELETE FROM prefs");
  entriesStmt_ = Prepare("SELECT key, value FROM prefs ORDER BY key");
}

// Also works on a store that Open left half built: finalizing a null statement does nothing, and
// the handle and descriptor are tested first. The lock goes last, so another store cannot get in
// while this one is still closing the database.
void SettingsStore::Close() {
  for (sqlite3_stmt* s : {getStmt_, upsertStmt_, deleteStmt_, deleteAllStmt_, entriesStmt_})
    sqlite3_finalize(s);
  getStmt_ = upsertStmt_ = deleteStmt_ = deleteAllStmt_ = entriesStmt_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  if (lockFd_ >= 0) ::close(lockFd_);
  lockFd_ = -1;
}

void SettingsStore::Exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    std::string reason = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    // The low byte is the primary result code; the higher bits only refine it.
    // SQLITE_READONLY_DIRECTORY is 1544, and 1544 & 0xff is 8, SQLITE_READONLY, so a folder that
    // refuses the WAL's side files gets the folder message too.
    if ((sqlite3_errcode(db_) & 0xff) == SQLITE_READONLY) {
      std::filesystem::path folder = std::filesystem::path(path_).parent_path();
      throw StoreError(path_,
                       "the save folder " + (folder.empty() ? std::string(".") : folder.string()) +
                           " cannot be written (" + reason + "); saves need a writable folder");
    }
    throw StoreError(path_, std::string("cannot set up (") + sql + "): " + reason);
  }
}

sqlite3_stmt* SettingsStore::Prepare(const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
    Fail("cannot read");
  return stmt;
}

// Serves the opening phase only, where throwing is allowed. Statements run later report through
// Report and return false or a default.
void SettingsStore::Fail(const std::string& what) {
  bool damaged = (sqlite3_errcode(db_) & 0xff) == SQLITE_CORRUPT;
  throw StoreError(path_, (damaged ? "the file is damaged" : what) + ": " + sqlite3_errmsg(db_));
}

void SettingsStore::Report(const char* action, std::string_view key) {
  lastError_ =
      std::string("cannot ") + action + " \"" + std::string(key) + "\": " + sqlite3_errmsg(db_);
  Debug::LogError("settings store " + path_ + ": " + lastError_);
}

// Fits only statements that return no rows, since SQLITE_ROW would count as a failure. The reset
// ends the statement whether it worked or not, so it can be bound again and does not hold on to
// the caller's text.
bool SettingsStore::Step(sqlite3_stmt* stmt, const char* action, std::string_view key,
                         bool report) {
  bool ok = sqlite3_step(stmt) == SQLITE_DONE;
  if (!ok && report) Report(action, key);
  sqlite3_reset(stmt);
  return ok;
}

void SettingsStore::Release() { sqlite3_reset(getStmt_); }

// There are two kinds of empty here: a null pointer means nothing is kept for the key, while a
// pointer to an empty optional means a delete is kept. The pointer leads into pending_, so use it
// before that list changes.
const std::optional<PrefValue>* SettingsStore::PendingFor(std::string_view key) const {
  for (auto& [k, v] : pending_)
    if (k == key) return &v;
  return nullptr;
}

void SettingsStore::Remember(std::string_view key, const std::optional<PrefValue>& value) {
  auto it = known_.find(key);
  if (it == known_.end()) it = known_.emplace(std::string(key), KnownRow{}).first;
  it->second.present = value.has_value();
  it->second.value = value;
}

// A missing key is remembered as well, with present false, so asking for it again does not reach
// the file. A row with present true and no value is one that ReadValue could not convert.
bool SettingsStore::Row(std::string_view key, KnownRow& row) {
  if (auto it = known_.find(key); it != known_.end()) {
    row = it->second;
    return true;
  }
  row = KnownRow{};
  BindText(getStmt_, 1, key);
  int rc = sqlite3_step(getStmt_);
  if (rc == SQLITE_ROW) {
    row.present = true;
    row.value = ReadValue(getStmt_, 0);
  } else if (rc != SQLITE_DONE) {
    Report("read", key);
    Release();
    return false;  // nothing learnt: the next read asks the file again
  }
  // The reset must come after ReadValue has copied the column, and on every path: a SELECT left
  // open would keep its read transaction open.
  Release();
  known_.emplace(std::string(key), row);
  return true;
}

bool SettingsStore::Write(std::string_view key, const std::optional<PrefValue>& value,
                          bool report) {
  bool written = WriteToFile(key, value, report);
  // The copy follows the file: after a failure the file's row is read afresh when needed.
  if (written)
    Remember(key, value);
  else if (auto it = known_.find(key); it != known_.end())
    known_.erase(it);
  return written;
}

bool SettingsStore::WriteToFile(std::string_view key, const std::optional<PrefValue>& value,
                                bool report) {
  if (!value) {
    BindText(deleteStmt_, 1, key);
    return Step(deleteStmt_, "delete", key, report);
  }
  BindText(upsertStmt_, 1, key);
  // The bind call chosen here sets the storage class that ReadValue later switches on. 3.0f goes
  // in as REAL and returns as a float, not as the int 3.
  if (auto* i = std::get_if<int>(&*value))
    sqlite3_bind_int(upsertStmt_, 2, *i);
  else if (auto* f = std::get_if<float>(&*value))
    sqlite3_bind_double(upsertStmt_, 2, *f);
  else
    BindText(upsertStmt_, 2, std::get<std::string>(*value));
  return Step(upsertStmt_, "write", key, report);
}

bool SettingsStore::WriteOrKeep(std::string_view key, std::optional<PrefValue> value) {
  // An older kept write of the same key must not land after this one.
  if (RetryPending() && Write(key, value)) return true;
  // The old entry for the key is dropped and the new one goes to the end, which keeps one entry
  // per key. With a=1, b=2 kept, setting a to 3 leaves b=2, a=3.
  std::erase_if(pending_, [&](auto& p) { return p.first == key; });
  pending_.emplace_back(std::string(key), std::move(value));
  Debug::LogWarning("settings store " + path_ + ": \"" + std::string(key) +
                    "\" is kept and will be written once the file can be written again");
  return false;
}

bool SettingsStore::RetryPending() {
  // Returning here leaves lastError_ alone, so the message of a failed read survives while nothing
  // is kept. It is cleared below once a retry has emptied the list.
  if (pending_.empty()) return true;
  // No wait on a lock here: a retry must not stall a frame.
  sqlite3_busy_timeout(db_, 0);
  size_t done = 0;
  // Quiet: the first failure was logged, and a retry runs on every call.
  while (done < pending_.size() && Write(pending_[done].first, pending_[done].second, false))
    ++done;
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  if (done > 0) {
    Debug::Log("settings store " + path_ + ": wrote " + std::to_string(done) +
               " kept value(s) now that the file can be written");
    // Writing stops at the first failure, so the entries written are exactly the first `done`
    // ones. If the second of three fails, done is 1 and the last two stay in their order.
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(done));
  }
  if (pending_.empty()) lastError_.clear();
  return pending_.empty();
}

void SettingsStore::WarnType(std::string_view key, const char* wanted, const PrefValue& held) {
  // Once per key: a game reading it every frame must not flood the log.
  if (!warned_.insert(std::string(key)).second) return;
  auto a = [](std::string_view type) {
    return std::string(type == "int" ? "an " : "a ") + std::string(type);
  };
  // The cast needs PrefType to list its names in the same order as the alternatives of PrefValue:
  // index 0 is Int and prints "an int", index 2 is String and prints "a string".
  Debug::LogWarning("settings store " + path_ + ": \"" + std::string(key) + "\" holds " +
                    a(ToString(static_cast<PrefType>(held.index()))) + ", not " + a(wanted) +
                    "; the default is used and the stored value is left as it is");
}

void SettingsStore::WarnUnreadable(std::string_view key) {
  // Shares warned_ with WarnType, so a key gets one warning in the life of the store, whichever
  // kind comes first.
  if (!warned_.insert(std::string(key)).second) return;
  Debug::LogWarning("settings store " + path_ + ": \"" + std::string(key) +
                    "\" holds a value this store does not write (a blob, a null or a number "
                    "past 32 bits); the default is used and the stored value is left as it is");
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) {
  auto v = Get(key);
  if (v && std::holds_alternative<int>(*v)) return std::get<int>(*v);
  if (v) WarnType(key, "int", *v);
  return defaultValue;
}

// No conversion between number types takes place: a key stored with SetInt(3) gives the default
// here, plus a warning.
float SettingsStore::GetFloat(std::string_view key, float defaultValue) {
  auto v = Get(key);
  if (v && std::holds_alternative<float>(*v)) return std::get<float>(*v);
  if (v) WarnType(key, "float", *v);
  return defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) {
  auto v = Get(key);
  if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(*v);
  if (v) WarnType(key, "string", *v);
  return std::string(defaultValue);
}

std::optional<PrefValue> SettingsStore::Get(std::string_view key) {
  RetryPending();
  // A kept delete is returned as an empty value at once; going on to the file would bring back the
  // row that is still there.
  if (const std::optional<PrefValue>* kept = PendingFor(key)) return *kept;
  KnownRow row;
  if (!Row(key, row)) return std::nullopt;
  if (row.present && !row.value) WarnUnreadable(key);
  return std::move(row.value);
}

bool SettingsStore::SetInt(std::string_view key, int value) { return Set(key, value); }

bool SettingsStore::SetFloat(std::string_view key, float value) { return Set(key, value); }

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
  return Set(key, PrefValue(std::string(value)));
}

bool SettingsStore::Set(std::string_view key, const PrefValue& value) {
  return WriteOrKeep(key, value);
}

bool SettingsStore::HasKey(std::string_view key) {
  RetryPending();
  if (const std::optional<PrefValue>* kept = PendingFor(key)) return kept->has_value();
  KnownRow row;
  // True also for a row whose value cannot be read, so HasKey can say yes where Get gives nothing.
  return Row(key, row) && row.present;
}

bool SettingsStore::DeleteKey(std::string_view key) { return WriteOrKeep(key, std::nullopt); }

bool SettingsStore::DeleteAll() {
  // What is kept is part of "all".
  pending_.clear();
  bool done = Step(deleteAllStmt_, "delete", "every key");
  known_.clear();  // either every row is gone, or the file is read afresh
  return done;
}

std::vector<PrefEntry> SettingsStore::Entries() {
  RetryPending();
  std::vector<PrefEntry> out;
  int rc;
  // Reads the file rather than known_, which holds only the keys seen so far. Rows that ReadValue
  // cannot convert are left out, and after an error the rows already collected are still returned.
  while ((rc = sqlite3_step(entriesStmt_)) == SQLITE_ROW) {
    auto* key = reinterpret_cast<const char*>(sqlite3_column_text(entriesStmt_, 0));
    std::string k(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(entriesStmt_, 0)));
    if (auto value = ReadValue(entriesStmt_, 1)) out.push_back({std::move(k), std::move(*value)});
  }
  if (rc != SQLITE_DONE) Report("list", "every key");
  sqlite3_reset(entriesStmt_);
  // Lays the kept writes over the file's rows. The binary search relies on ORDER BY key sorting
  // bytes as std::string does, and each insert keeps that order for the next search. Rows a=1, c=3
  // with b=2 and a delete of c kept give a=1, b=2.
  for (auto& [k, v] : pending_) {
    auto it =
        std::lower_bound(out.begin(), out.end(), k,
                         [](const PrefEntry& e, const std::string& key) { return e.key < key; });
    bool present = it != out.end() && it->key == k;
    if (v && present)
      it->value = *v;
    else if (v)
      out.insert(it, PrefEntry{k, *v});
    else if (present)
      out.erase(it);
  }
  return out;
}

}  // namespace engine
