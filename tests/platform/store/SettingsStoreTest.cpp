/*
 * Exercises SettingsStore against real SQLite files and in memory, and the static PlayerPrefs
 * calls on top of it. Most file tests write through a store, let its scope end so that the file is
 * closed, then open it again to see what lasted. The failure tests use a separate SQLite
 * connection to lock the file, add odd rows or read it directly, since a second SettingsStore on
 * an open file is refused. Warnings are checked through the log that Debug captures, which is
 * shared, so tests clear it before the step they measure.
 */
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <climits>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/StoreError.h"
#include "tests/platform/store/TempDir.h"

using namespace engine;
using ::testing::HasSubstr;

namespace {

// Each key occurs once, so a test can set all the entries and then expect each one back. The s
// suffix makes real strings: without it "a\0b" would be cut at the nul, while here it keeps all
// three characters.
const std::vector<PrefEntry>& TypedCases() {
  using namespace std::string_literals;
  static const std::vector<PrefEntry> cases = {
      {"GOLD", 5},
      {"DataEquipSkinArmor", -1},
      {"max", INT_MAX},
      {"min", INT_MIN},
      {"DataBrothel customer time1123", 0.1f},
      {"whole float", 5.0f},  // stays a float although it has no fraction
      {"tiny", -1.5e-30f},
      {"digits", "5"s},                   // stays a string although it looks like a number
      {"DataBrothel current tower ", 3},  // trailing space is part of the key
      {"TimeSpinFreeWheel", "12/23/2026 09:52:13"s},
      {"empty", ""s},
      {"城堡", "拿下他们！"s},
      {"nul", "a\0b"s},
  };
  return cases;
}

}  // namespace

TEST(SettingsStore, ValuesKeepTheirTypeAndValueAcrossReopen) {
  TempDir dir;
  std::string path = dir.File("settings.db");
  {
    // The inner scope closes this store before the next one opens the same file; two at once would
    // be refused.
    SettingsStore store(path);
    for (const PrefEntry& e : TypedCases()) store.Set(e.key, e.value);
    store.SetInt("GOLD", 7);  // overwrite: the last set wins
  }
  SettingsStore store(path);
  for (const PrefEntry& e : TypedCases()) {
    SCOPED_TRACE(e.key);
    // GOLD is the one key written twice, 5 from the table and then 7, so its table value no longer
    // applies.
    PrefValue expected = e.key == "GOLD" ? PrefValue(7) : e.value;
    EXPECT_EQ(store.Get(e.key), expected);
    EXPECT_TRUE(store.HasKey(e.key));
  }
  EXPECT_EQ(store.GetInt("GOLD"), 7);
  EXPECT_EQ(store.GetFloat("DataBrothel customer time1123"), 0.1f);
  EXPECT_EQ(store.GetString("城堡"), "拿下他们！");
  EXPECT_FALSE(store.HasKey("never set"));
  EXPECT_EQ(store.Get("never set"), std::nullopt);
}

TEST(SettingsStore, EntriesListEveryKeyInByteOrderWithItsType) {
  SettingsStore store(SettingsStore::kInMemory);
  store.SetString("b", "x");
  store.SetInt("a", 1);
  store.SetFloat("B", 2.5f);
  // In UTF-8 this key starts with byte 0xC3, above all ASCII letters, so it sorts last. The order
  // is B (0x42), a (0x61), b (0x62), é; a sort that ignored case would put a before B.
  store.SetInt("é", 3);
  store.SetInt("a", 4);
  std::vector<std::string> keys;
  std::vector<std::string> types;
  for (const PrefEntry& e : store.Entries()) {
    keys.push_back(e.key);
    types.push_back(ToString(e.type()));
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"B", "a", "b", "é"}));
  EXPECT_EQ(types, (std::vector<std::string>{"float", "int", "string", "int"}));
  // The second set of "a" changed its row instead of adding one: four entries come from five sets,
  // and index 1 holds the later value 4.
  EXPECT_EQ(store.Entries()[1].value, PrefValue(4));
}

TEST(SettingsStore, ReadingAKeyOfAnotherTypeGivesTheDefault) {
  SettingsStore store(SettingsStore::kInMemory);
  store.SetInt("i", 5);
  store.SetFloat("f", 2.5f);
  // The text "5" is not parsed when read as a number, and neither are ints and floats converted
  // into each other. Each default below differs from the stored value, so a conversion would show.
  store.SetString("s", "5");
  EXPECT_EQ(store.GetFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(store.GetString("i", "d"), "d");
  EXPECT_EQ(store.GetInt("f", -1), -1);
  EXPECT_EQ(store.GetString("f", "d"), "d");
  EXPECT_EQ(store.GetInt("s", -1), -1);
  EXPECT_EQ(store.GetFloat("s", -1.0f), -1.0f);
  EXPECT_EQ(store.GetInt("missing", 500), 500);
  // A set of another type replaces the value and its type.
  store.SetString("i", "now text");
  EXPECT_EQ(store.GetInt("i", -1), -1);
  EXPECT_EQ(store.GetString("i"), "now text");
}

TEST(SettingsStore, DeletesLastAcrossReopen) {
  TempDir dir;
  std::string path = dir.File("settings.db");
  {
    SettingsStore store(path);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetInt("c", 3);
    store.DeleteKey("b");
    // Deleting a key that was never set must do no harm: a and c are still the two entries after
    // reopening.
    store.DeleteKey("not there");
  }
  {
    SettingsStore store(path);
    EXPECT_EQ(store.Entries().size(), 2u);
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetInt("b", -1), -1);
    store.DeleteAll();
  }
  SettingsStore store(path);
  EXPECT_TRUE(store.Entries().empty());
}

// What a store remembers of its file holds only while nobody else writes it: a second store on
// the same file is refused, and the first's values are all there once it is closed.
TEST(SettingsStore, ASecondStoreOnTheSameFileIsRefusedUntilTheFirstCloses) {
  TempDir dir;
  std::string path = dir.File("settings.db");
  // Held by pointer so that the test can close it with reset() at a chosen moment, while the path
  // and folder live on.
  auto first = std::make_unique<SettingsStore>(path);
  first->SetInt("gold", 120);
  try {
    SettingsStore second(path);
    FAIL() << "a second store opened the file";
  } catch (const StoreError& e) {
    EXPECT_NE(std::string(e.what()).find("in use by another running game"), std::string::npos)
        << e.what();
  }
  // The refused attempt must not disturb the store that has the file: it still reads 120 and
  // accepts 130, which the next store finds.
  EXPECT_EQ(first->GetInt("gold"), 120);
  first->SetInt("gold", 130);
  first.reset();
  SettingsStore again(path);
  EXPECT_EQ(again.GetInt("gold"), 130);
}

TEST(SettingsStore, TheFileIsInWalMode) {
  TempDir dir;
  std::string path = dir.File("settings.db");
  SettingsStore store(path);
  store.SetInt("a", 1);
  sqlite3* db = nullptr;
  // A plain connection can read the file while the store is open. WAL mode is recorded in the
  // database file itself, so this connection reports the mode the store chose.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

// The value of `key` as the file holds it (as text; empty when the row is missing), read past
// any store that has the file open.
static std::optional<std::string> InFile(const std::string& path, const char* key) {
  sqlite3* db = nullptr;
  std::optional<std::string> value;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
    // SQLITE_STATIC makes SQLite use the caller's pointer without copying it, which holds here
    // because key outlives the statement.
    sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
    if (sqlite3_step(stmt) == SQLITE_ROW)
      value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    // The text was copied into value before this call, which frees the column's memory. It also
    // has to come before the close, since sqlite3_close refuses while a statement is open.
    sqlite3_finalize(stmt);
  }
  // Runs after a failed open too, because SQLite usually hands back a handle even then; closing a
  // null one does nothing.
  sqlite3_close(db);
  return value;
}

TEST(SettingsStore, AWriteMadeImpossibleByALockIsKeptAndWrittenOnceTheLockGoes) {
  TempDir dir;
  std::string path = dir.File("settings.db");
  SettingsStore store(path);
  store.SetInt("GOLD", 5);
  store.SetString("Name", "old");
  // Another connection holds the file exclusively past the store's busy time-out.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // An exclusive transaction keeps other connections from writing until the ROLLBACK below, so
  // each write of the store in between fails after its wait.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  Debug::ClearCaptured();
  EXPECT_FALSE(store.SetInt("GOLD", 6));  // the caller can tell it is not in the file yet
  EXPECT_FALSE(store.SetInt("GOLD", 7));
  EXPECT_FALSE(store.DeleteKey("Name"));
  // The delete of Name failed last, yet the message must still mention GOLD, whose value is also
  // waiting.
  EXPECT_THAT(store.lastError(), HasSubstr("GOLD"));
  EXPECT_THAT(store.lastError(), HasSubstr("locked"));
  ASSERT_FALSE(Debug::Captured().empty());
  EXPECT_THAT(Debug::Captured().back().text, HasSubstr(path));
  EXPECT_THAT(Debug::Captured().back().text, HasSubstr("kept"));
  // Reads see what was asked for meanwhile.
  EXPECT_EQ(store.GetInt("GOLD"), 7);
  EXPECT_FALSE(store.HasKey("Name"));
  // Three calls failed but two writes wait, one for each key: the 7 took the place of the 6 for
  // GOLD, and the other is the delete of Name.
  EXPECT_EQ(store.pendingWrites(), 2u);

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // True means that nothing is left waiting. It also clears lastError, and the file then holds the
  // last value asked for, 7 and never the 6.
  EXPECT_TRUE(store.RetryPending());
  EXPECT_EQ(store.pendingWrites(), 0u);
  EXPECT_TRUE(store.lastError().empty());
  EXPECT_EQ(InFile(path, "GOLD"), "7");
  EXPECT_EQ(InFile(path, "Name"), std::nullopt);
  EXPECT_TRUE(store.SetInt("GOLD", 8));
  EXPECT_EQ(InFile(path, "GOLD"), "8");
}

TEST(SettingsStore, AfterFailedWritesReadsGiveWhatTheFileHolds) {
  TempDir dir;
  std::string path = dir.File("settings.db");
  SettingsStore store(path);
  store.SetInt("GOLD", 5);
  store.SetString("Name", "kept");
  EXPECT_EQ(store.GetInt("GOLD"), 5);  // read once, so held in memory
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_FALSE(store.SetInt("GOLD", 6));
  // A failed DeleteAll leaves three candidates for GOLD: 5 in the file, 6 kept from the failed
  // set, or nothing. The reads below must give the 5, so neither the remembered value nor the
  // deletion may survive the failure.
  EXPECT_FALSE(store.DeleteAll());  // drops the kept 6 and fails on the lock
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // Neither the 6 nor an emptied store: the file still holds both values.
  EXPECT_EQ(store.GetInt("GOLD"), 5);
  EXPECT_EQ(store.GetString("Name"), "kept");
  // With the lock gone, an ordinary delete reaches the file and leaves GOLD at 5, which shows that
  // the dropped 6 is not written later.
  EXPECT_TRUE(store.DeleteKey("Name"));
  EXPECT_FALSE(store.HasKey("Name"));
  EXPECT_EQ(InFile(path, "GOLD"), "5");
  EXPECT_EQ(InFile(path, "Name"), std::nullopt);
}

TEST(SettingsStore, AKeptWriteIsWrittenOnCloseWhenTheLockHasGone) {
  TempDir dir;
  std::string path = dir.File("settings.db");
  {
    SettingsStore store(path);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(store.SetInt("GOLD", 9));
    // The lock has to go before the scope ends: closing the store is the last chance to write the
    // 9, and no RetryPending is called here.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
  }
  EXPECT_EQ(SettingsStore(path).GetInt("GOLD"), 9);
}

TEST(SettingsStore, AValueOfAnotherKindIsReadAsTheDefaultWithAWarningAndLeftStored) {
  TempDir dir;
  std::string path = dir.File("settings.db");
  {
    SettingsStore store(path);
    store.SetString("GOLD", "lots");
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // These rows cannot come from the setters: a blob, and an integer above the int limit of
  // 2147483647. They go in while no store is open, because a store trusts what it remembers of its
  // file.
  ASSERT_EQ(sqlite3_exec(other,
                         "INSERT INTO prefs VALUES ('VibrateSetting', x'0102');"
                         "INSERT INTO prefs VALUES ('Huge', 9000000000)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(other);
  SettingsStore store(path);
  // Cleared after opening, so the count below covers the reads alone.
  Debug::ClearCaptured();
  for (const char* key : {"GOLD", "VibrateSetting", "Huge"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(store.GetInt(key, 42), 42);
    // The second read gives the default again but no second warning: six reads, three entries in
    // the log.
    EXPECT_EQ(store.GetInt(key, 42), 42);
  }
  auto log = Debug::TakeCaptured();
  ASSERT_EQ(log.size(), 3u);  // one warning per key, however often it is read
  EXPECT_THAT(log[0].text, HasSubstr("\"GOLD\" holds a string"));
  for (auto& entry : log) EXPECT_EQ(entry.level, LogLevel::Warning);
  EXPECT_EQ(store.GetString("GOLD"), "lots");  // untouched
}

TEST(SettingsStore, ARefusedFileIsReportedWithItsPathAndLeftUntouched) {
  struct Case {
    const char* name;
    std::function<void(std::string&)> damage;  // applied to a good store's bytes; null → text
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"plain text", nullptr, "not a database"},
      {"damaged page",
       [](std::string& b) {
         // Overwrites bytes 4104 to 4495 and leaves the first 4096 alone. The start of the file
         // still identifies it as a SQLite database, so the expected reason is "damaged" and not
         // "not a database".
         for (size_t i = 4096 + 8; i < 4096 + 400; ++i) b[i] = static_cast<char>(0xA5);
       },
       "damaged"},
      {"cut short", [](std::string& b) { b.resize(b.size() / 2); }, "damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::string path = dir.File("settings.db");
    if (c.damage) {
      {
        // The store must close before its bytes are read, since in WAL mode recent rows can sit in
        // a side file until then. The 2000 values of 40 characters come to 80000 bytes, well past
        // the 16384 asserted below, so the damaged range lies inside the file.
        SettingsStore good(path);
        for (int i = 0; i < 2000; ++i)
          good.SetString("key" + std::to_string(i), std::string(40, 'v'));
      }
      std::string bytes = ReadBytes(path);
      ASSERT_GT(bytes.size(), 16384u);
      c.damage(bytes);
      WriteBytes(path, bytes);
    } else {
      WriteBytes(path, "GOLD=5\nKEY=2\n" + std::string(5000, '#'));
    }
    std::string before = ReadBytes(path);
    try {
      SettingsStore store(path);
      ADD_FAILURE() << "opened a refused file";
    } catch (const StoreError& e) {
      EXPECT_EQ(e.path(), path);
      EXPECT_THAT(e.what(), HasSubstr(path));
      EXPECT_THAT(e.what(), HasSubstr(c.reason));
    }
    // Refusing must not repair, truncate or recreate the file, so it is compared byte for byte
    // with its state before the attempt.
    EXPECT_EQ(ReadBytes(path), before);
  }
}

TEST(SettingsStore, AnUnopenableFileThrowsWithItsPath) {
  TempDir dir;
  // SQLite creates a missing file but not a missing folder, so this open must fail.
  std::string path = dir.File("missing-folder/settings.db");
  try {
    SettingsStore store(path);
    ADD_FAILURE();
  } catch (const StoreError& e) {
    EXPECT_THAT(e.what(), HasSubstr(path));
    EXPECT_THAT(e.what(), HasSubstr("cannot open"));
  }
}

TEST(PlayerPrefs, ReadsAndWritesTheStoreInUse) {
  TempDir dir;
  SettingsStore store(dir.File("settings.db"));
  // PlayerPrefs keeps a pointer to this store and does not own it: the test goes on using the
  // store directly, and both sides see each other's changes.
  PlayerPrefs::Use(&store);
  PlayerPrefs::SetInt("GOLD", 5);
  PlayerPrefs::SetFloat("f", 1.5f);
  PlayerPrefs::SetString("DataLevel", "{}");
  PlayerPrefs::Save();
  EXPECT_EQ(store.GetInt("GOLD"), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("GOLD"), 5);
  EXPECT_EQ(PlayerPrefs::GetFloat("f"), 1.5f);
  EXPECT_EQ(PlayerPrefs::GetString("DataLevel"), "{}");
  // The defaults cover two cases: a key that was never set, and GOLD, which holds an int and so is
  // not given as a float or string.
  EXPECT_EQ(PlayerPrefs::GetInt("DataEquipSkinArmor", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("GOLD", 2.0f), 2.0f);
  EXPECT_EQ(PlayerPrefs::GetString("GOLD", "none"), "none");
  EXPECT_TRUE(PlayerPrefs::HasKey("GOLD"));
  PlayerPrefs::DeleteKey("GOLD");
  EXPECT_FALSE(store.HasKey("GOLD"));
  PlayerPrefs::DeleteAll();
  EXPECT_TRUE(store.Entries().empty());
  EXPECT_EQ(&PlayerPrefs::Store(), &store);

  // Null switches to a private store. This also lets go of the local store before it is destroyed
  // at the end of the test, so PlayerPrefs is not left pointing at it.
  PlayerPrefs::Use(nullptr);
  EXPECT_NE(&PlayerPrefs::Store(), &store);
  PlayerPrefs::SetInt("KEY", 1);
  EXPECT_FALSE(store.HasKey("KEY"));
  PlayerPrefs::Use(nullptr);  // a fresh private store each time
  EXPECT_FALSE(PlayerPrefs::HasKey("KEY"));
}
