/*
 * Runs the built binary through the shell and checks its exit code and what it prints, or the
 * picture it leaves behind. Each run gets a scratch folder for its data and its redirected output;
 * both streams are read back into memory before the folder is removed. One test walks a table of
 * argument strings, the other makes two screenshot runs in a row on the same path.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

struct Outcome {
  int code = -1;
  std::string out, err;
};

// The binary with these arguments (shell-quoted by the caller), its exit code and output.
Outcome Quorra(const std::string& args) {
  // The process id keeps test processes running side by side out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("quorra-cli-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The variables in front apply to this one command and leave the test's own environment alone.
  // With input from /dev/null, a run that reads stdin meets its end at once instead of hanging.
  const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") +
                              QUORRA_BINARY + " --data-dir " + (dir / "data").string() + " " +
                              args + " >" + (dir / "out").string() + " 2>" +
                              (dir / "err").string() + " </dev/null";
  Outcome r;
  const int status = std::system(command.c_str());
  // system() returns a wait status, not the code itself: on Linux an exit with 2 arrives as 512.
  // The -1 for an abnormal end matches no expected code.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  auto read = [](const fs::path& p) {
    std::stringstream s;
    s << std::ifstream(p).rdbuf();
    return s.str();
  };
  r.out = read(dir / "out");
  r.err = read(dir / "err");
  fs::remove_all(dir);
  return r;
}

}  // namespace

// One convention: 0 done, 1 a run-time failure, 2 a wrong command line — and every message
// says what to do instead.
TEST(CommandLine, ExitCodesAndMessagesSayWhatToDo) {
  struct Case {
    std::string args;
    int code;
    std::string says;
  } cases[] = {
      {"--help", 0, "Exit codes: 0 done"},
      {"--bogus", 2, "Run 'quorra --help'"},
      {"--seconds -1", 2, "expected a number of seconds from 0 to 86400, not \"-1\""},
      {"--seconds soon", 2, "not \"soon\""},
      {"--headless --driver --seconds 2", 2, "the driver decides how long"},
      {"--window 12", 2, "expected WxH, such as 540x960"},
      {"--levels /no/such/folder", 2, "is not a folder of level files"},
      {"--screenshot-after 1 shot.jpg", 2, "name a .png file"},
      {"--keep-running", 2, "goes with --screenshot-after"},
      {"--headless --screenshot-after 0.5 /no/such/folder/shot.png", 1,
       "cannot write the screenshot"},
      {"--headless --seconds 0.5", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Outcome r = Quorra(c.args);
    EXPECT_EQ(r.code, c.code) << r.err;
    // An empty `says` is found at position 0, so the last case checks just the code and the length
    // of stderr.
    EXPECT_NE((r.out + r.err).find(c.says), std::string::npos) << r.out << r.err;
    EXPECT_LT(r.err.size(), 400u) << "no walls of digits";
  }
}

// A screenshot run writes the picture and ends by itself; --keep-running plays on until
// --seconds ends it.
TEST(CommandLine, AScreenshotRunWritesThePictureAndEnds) {
  const fs::path shot =
      fs::temp_directory_path() / ("quorra-shot-" + std::to_string(::getpid()) + ".png");
  Outcome r = Quorra("--headless --screenshot-after 1 " + shot.string());
  EXPECT_EQ(r.code, 0) << r.err;
  // file_size throws when the file is missing, which also fails the test.
  EXPECT_GT(fs::file_size(shot), 1000u);
  // Removed so that the exists check below can pass only if the second run wrote the picture
  // itself.
  fs::remove(shot);
  r = Quorra("--headless --screenshot-after 0.5 " + shot.string() + " --keep-running --seconds 1");
  EXPECT_EQ(r.code, 0) << r.err;
  // Frame 60 is one second of play, so the run went on past the shot at 0.5.
  EXPECT_NE(r.out.find("\"frame\":60"), std::string::npos) << r.out;
  EXPECT_TRUE(fs::exists(shot));
  fs::remove(shot);
}
