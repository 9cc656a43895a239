/*
 * Checks which folder DefaultDataDir picks and creates from XDG_DATA_HOME and HOME, and that a
 * plain file in its place raises a StoreError naming that file. Each case works in its own TempDir
 * and changes the environment through ScopedEnv.
 */
#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

#include "platform/store/DataFolder.h"
#include "platform/store/StoreError.h"
#include "tests/platform/store/TempDir.h"

using namespace engine;

namespace {

// Sets an environment variable for the scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string, because the pointer from getenv may go stale once the variable is
    // changed.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  // Empty means the variable was unset, which differs from set to "".
  std::optional<std::string> old_;
};

}  // namespace

TEST(DataFolder, FollowsXdgDataHomeElseTheHomeFolderAndCreatesIt) {
  TempDir dir;
  {
    ScopedEnv xdg("XDG_DATA_HOME", (dir.path() / "xdg").c_str());
    EXPECT_EQ(DefaultDataDir(), dir.path() / "xdg" / "quorra");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "xdg" / "quorra"));
  }
  // A null value unsets the variable; the fallback to HOME must be the same for all three.
  for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/path"}) {
    ScopedEnv x("XDG_DATA_HOME", xdg);
    ScopedEnv home("HOME", (dir.path() / "home").c_str());
    EXPECT_EQ(DefaultDataDir(), dir.path() / "home" / ".local" / "share" / "quorra");
  }
}

TEST(DataFolder, AFileInTheWayIsAClearError) {
  TempDir dir;
  WriteBytes(dir.File("quorra"), "not a folder");
  ScopedEnv xdg("XDG_DATA_HOME", dir.path().c_str());
  try {
    DefaultDataDir();
    ADD_FAILURE();
  } catch (const StoreError& e) {
    EXPECT_EQ(e.path(), dir.File("quorra"));
  }
}
