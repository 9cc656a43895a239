/*
 * Measures how much the settings store costs over plain SQLite by writing the same keys and
 * integers through both. Each benchmark makes its own BenchDir, opens its databases inside it and
 * cycles through the shared key list. The first two time one side each, and the third times both
 * in turn and reports the ratio. The databases are declared after the directory, so they are
 * destroyed first and the folder is removed last.
 */
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdlib.h>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "platform/store/SettingsStore.h"

// Single-key writes through the settings store next to the same upsert done on raw SQLite
// (WAL, synchronous=NORMAL, one prepared statement), both on files in a temp folder. The
// store is expected to reach at least 0.8 of the raw rate.

namespace {

// The first 2000 writes insert new rows and later ones update them: write 2000 wraps round to key
// 0.
constexpr int kKeys = 2000;

class BenchDir {
 public:
  BenchDir() {
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
    // string.
    std::string pattern = (std::filesystem::temp_directory_path() / "quorra-bench-XXXXXX").string();
    // The path is kept only if the directory was made; otherwise it stays empty and ok() returns
    // false.
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, which matters inside a destructor.
    std::filesystem::remove_all(path_, ec);
  }
  std::string File(const char* name) const { return (path_ / name).string(); }
  bool ok() const { return !path_.empty(); }

 private:
  std::filesystem::path path_;
};

const std::vector<std::string>& Keys() {
  // Built once on first use. The benchmarks fetch the list before their loops, so making the
  // strings is not timed.
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (int i = 0; i < kKeys; ++i) k.push_back("DataBrothel customer time" + std::to_string(i));
    return k;
  }();
  return keys;
}

// The raw reference: what the store does per set, without the store.
class RawUpsert {
 public:
  explicit RawUpsert(const std::string& path) {
    sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db_,
                 "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) "
                 "WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    // Preparing compiles against the existing schema, so the table has to be created first. A
    // failure leaves stmt_ null, which is what ok() tests.
    sqlite3_prepare_v2(db_,
                       "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                       "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                       -1, &stmt_, nullptr);
  }
  ~RawUpsert() {
    // The statement goes before the connection, since sqlite3_close refuses to close while a
    // statement is still open.
    sqlite3_finalize(stmt_);
    sqlite3_close(db_);
  }
  bool ok() const { return stmt_ != nullptr; }
  bool Set(const std::string& key, int value) {
    // SQLITE_STATIC makes SQLite use the key's bytes without copying them, so the string must
    // outlive the step below. The keys from Keys() live until the program ends.
    sqlite3_bind_text(stmt_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(stmt_, 2, value);
    bool done = sqlite3_step(stmt_) == SQLITE_DONE;
    // A stepped statement must be reset before its parameters can be bound again for the next
    // write.
    sqlite3_reset(stmt_);
    return done;
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
};

void BM_SettingsStoreSetInt(benchmark::State& state) {
  BenchDir dir;
  engine::SettingsStore store(dir.File("settings.db"));
  const auto& keys = Keys();
  int i = 0;
  for (auto _ : state) {
    store.SetInt(keys[i % kKeys], i);
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
  // Checked once after the loop, so reading the error adds nothing to the time per write.
  if (!store.lastError().empty()) state.SkipWithError(store.lastError().c_str());
}
BENCHMARK(BM_SettingsStoreSetInt);

void BM_RawSqliteUpsert(benchmark::State& state) {
  BenchDir dir;
  RawUpsert raw(dir.File("raw.db"));
  if (!raw.ok()) state.SkipWithError("cannot open the raw database");
  const auto& keys = Keys();
  int i = 0;
  for (auto _ : state) {
    if (!raw.Set(keys[i % kKeys], i)) state.SkipWithError("raw upsert failed");
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RawSqliteUpsert);

// Both in alternating batches within one benchmark, so drift of a noisy machine hits both
// alike; "store_vs_raw" is the store's rate over the raw rate (target ≥ 0.8).
void BM_SettingsStoreVsRaw(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  constexpr int kBatch = 500;
  BenchDir dir;
  engine::SettingsStore store(dir.File("settings.db"));
  RawUpsert raw(dir.File("raw.db"));
  const auto& keys = Keys();
  Clock::duration storeTime{};
  Clock::duration rawTime{};
  int i = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    // Both loops write the same keys and values. With i at 2000, n = 3 writes the value 2003 under
    // key 3 on either side.
    for (int n = 0; n < kBatch; ++n) store.SetInt(keys[(i + n) % kKeys], i + n);
    auto t1 = Clock::now();
    for (int n = 0; n < kBatch; ++n) raw.Set(keys[(i + n) % kKeys], i + n);
    auto t2 = Clock::now();
    storeTime += t1 - t0;
    rawTime += t2 - t1;
    i += kBatch;
  }
  double storeSeconds = std::chrono::duration<double>(storeTime).count();
  double rawSeconds = std::chrono::duration<double>(rawTime).count();
  double writes = static_cast<double>(state.iterations()) * kBatch;
  state.counters["store_per_s"] = writes / storeSeconds;
  state.counters["raw_per_s"] = writes / rawSeconds;
  // Both sides make the same number of writes, so the ratio of rates is the inverse ratio of
  // times: 0.8 s raw against 1.0 s for the store gives 0.8.
  state.counters["store_vs_raw"] = rawSeconds / storeSeconds;
}
BENCHMARK(BM_SettingsStoreVsRaw)->Unit(benchmark::kMillisecond);

}  // namespace
