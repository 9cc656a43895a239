/*
 * Checks which addresses may be opened and how the opening program is started. The second test
 * puts a small script in place of the browser launcher; it records the arguments it was given, and
 * the test waits for that record and compares it with the address it sent.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>

#include <gtest/gtest.h>

#include "platform/services/DesktopUrlOpener.h"

using namespace engine;

TEST(DesktopUrlOpener, OnlyHttpAndHttpsAddressesAreOpenable) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"https://play.google.com/store/apps/details?id=com.zeredevu.quorra", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM/x", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"JavaScript:alert(1)", false},
      {"ftp://example.com/", false},
      {"mailto:a@example.com", false},
      {"data:text/html,<script>alert(1)</script>", false},
      {"market://details?id=com.zeredevu.quorra", false},
      {"", false},
      {"http://", false},
      {"https:///etc/passwd", false},
      {" http://example.com", false},
      {"http://example.com/a b", false},
      {"http://example.com/\n--help", false},
  };
  for (const auto& [url, openable] : cases)
    EXPECT_EQ(DesktopUrlOpener::IsOpenable(url), openable) << url;
}

TEST(DesktopUrlOpener, StartsTheProgramWithTheAddressAsItsOnlyArgumentAndNoShell) {
  std::string pattern = (std::filesystem::temp_directory_path() / "quorra-url-XXXXXX").string();
  ASSERT_TRUE(mkdtemp(pattern.data()));
  std::filesystem::path dir = pattern;
  std::filesystem::path script = dir / "open";
  std::filesystem::path args = dir / "args";
  // The script writes its argument count and first argument to a temporary name and then renames
  // it. The waiting loop below therefore never finds a half-written file.
  std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \""
                        << (dir / "args.tmp").string() << "\"\nmv \"" << (dir / "args.tmp").string()
                        << "\" \"" << args.string() << "\"\n";
  chmod(script.c_str(), 0755);

  DesktopUrlOpener opener(script.string());
  // The query is full of shell syntax but has no literal space, so it passes the address check. If
  // a shell expanded it, touch would create the file "pwned".
  const std::string url =
      "https://example.com/?a=1&b=$(touch${IFS}" + (dir / "pwned").string() + ");`id`|x";
  ASSERT_TRUE(opener.OpenURL(url));
  EXPECT_FALSE(opener.OpenURL("file://" + script.string()));
  EXPECT_FALSE(opener.OpenURL("javascript:alert(1)"));

  // The script runs in a process of its own, so its output may appear after OpenURL has returned.
  // If it hasn't appeared within ten seconds, the reads give empty strings and the comparisons
  // fail.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!std::filesystem::exists(args) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(args);
  std::string count, received;
  std::getline(in, count);
  std::getline(in, received);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(received, url);
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));

  // A program that can't be started has to show up in OpenURL's own result, even though the
  // address is valid.
  DesktopUrlOpener missing((dir / "no-such-program").string());
  EXPECT_FALSE(missing.OpenURL("https://example.com"));
  std::filesystem::remove_all(dir);
}
