#include <cstdint>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/store/SettingsStore.h"
#include "tests/platform/store/TempDir.h"

using namespace engine;

namespace {

constexpr int kWrites = 200000;   // far more than the child gets through before the kill
constexpr int kKillAfter = 3000;  // completed writes seen before the parent kills it
constexpr int kKeys = 500;        // keys are rewritten, so upserts update as well as insert

std::string KeyOf(int i) { return "key" + std::to_string(i % kKeys); }

// Writes until killed; after each completed set it reports the write's number on the pipe.
[[noreturn]] void Child(const std::string& path, int out) {
  SettingsStore store(path);
  for (int32_t i = 0; i < kWrites; ++i) {
    if (i % 3 == 0)
      store.SetInt(KeyOf(i), i);
    else if (i % 3 == 1)
      store.SetString(KeyOf(i), "v" + std::to_string(i));
    else
      store.SetFloat(KeyOf(i), static_cast<float>(i) + 0.5f);
    if (write(out, &i, sizeof i) != sizeof i) _exit(2);
  }
  _exit(0);
}

std::string IntegrityCheck(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr);
  std::string verdict = sqlite3_step(stmt) == SQLITE_ROW
                            ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))
                            : sqlite3_errmsg(db);
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return verdict;
}

}  // namespace

TEST(SettingsStoreDurability, KillDuringWritesKeepsEveryCompletedWrite) {
  TempDir dir;
  std::string path = dir.File("settings.db");
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(fds[0]);
    Child(path, fds[1]);
  }
  close(fds[1]);

  int32_t last = -1;
  int32_t n;
  while (last + 1 < kKillAfter && read(fds[0], &n, sizeof n) == sizeof n) last = n;
  ASSERT_EQ(last + 1, kKillAfter) << "the child stopped early";
  kill(pid, SIGKILL);
  // Reports written before the kill are still in the pipe: they count as completed writes.
  while (read(fds[0], &n, sizeof n) == sizeof n) last = n;
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child finished before the kill";

  SettingsStore store(path);
  // The newest completed write of each key is what the store holds (a write begun but not
  // reported may also have landed; it is the next number, for its own key).
  int checked = 0;
  for (int32_t i = std::max(0, last - kKeys + 1); i <= last; ++i, ++checked) {
    SCOPED_TRACE(i);
    std::optional<PrefValue> v = store.Get(KeyOf(i));
    ASSERT_TRUE(v.has_value());
    if (i + kKeys == last + 1) {
      // This key's next write is the one in flight at the kill: old or new value.
      continue;
    }
    if (i % 3 == 0)
      EXPECT_EQ(*v, PrefValue(i));
    else if (i % 3 == 1)
      EXPECT_EQ(*v, PrefValue("v" + std::to_string(i)));
    else
      EXPECT_EQ(*v, PrefValue(static_cast<float>(i) + 0.5f));
  }
  EXPECT_EQ(checked, kKeys);
  EXPECT_EQ(store.Entries().size(), static_cast<size_t>(kKeys));
  EXPECT_EQ(IntegrityCheck(path), "ok");
}
