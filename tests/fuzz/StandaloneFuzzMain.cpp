// Runs a fuzz target without libFuzzer (for compilers without it, and the quick check in the
// test suite): every file of the given corpus folders, then random mutations of them for the
// given time. A crash or an abort fails the run as it would under libFuzzer.
//
//   fuzz_x [--seconds S] [--seed N] CORPUS_DIR...
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// The runner takes the place of libFuzzer's own main: the target linked in with it supplies this
// function, and main calls it in the same process for each input. Corpus files are held in memory
// as seeds and go through the target unchanged first; after that Mutate builds a new input from a
// seed for each run until the time is up. Mutated inputs are never added to the seeds, so every
// one is at most one round of edits away from a corpus file. One random generator, started from
// the seed number, drives both the choice of seed and its edits.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// Works on its own copy of the seed and stacks one to eight edits, each applied to the result of
// the one before.
std::string Mutate(std::string s, const std::vector<std::string>& seeds, std::mt19937_64& rng) {
  // Gives an index from 0 to n - 1, and 0 for n == 0, which keeps the modulo from dividing by
  // zero.
  auto pick = [&](size_t n) { return n == 0 ? 0 : static_cast<size_t>(rng() % n); };
  static const char* kTokens[] = {"[",
                                  "]",
                                  "{",
                                  "}",
                                  "\"",
                                  ",",
                                  ":",
                                  "0",
                                  "-1",
                                  "1e300",
                                  "18446744073709551615",
                                  "2147483648",
                                  "null",
                                  "true",
                                  "\\u0000",
                                  "\n",
                                  "\"cmd\":",
                                  "\"step\"",
                                  "\"towers\":",
                                  "\"floors\":"};
  int edits = 1 + static_cast<int>(pick(8));
  for (int i = 0; i < edits; ++i) {
    switch (pick(6)) {
      case 0:  // flip a bit
        if (!s.empty()) s[pick(s.size())] ^= static_cast<char>(1u << pick(8));
        break;
      case 1:  // drop a run of bytes
        if (!s.empty()) {
          size_t at = pick(s.size());
          // The run stays inside the text: with 10 bytes and at = 7, min(16, 3) is 3, so one to
          // three bytes go.
          s.erase(at, 1 + pick(std::min<size_t>(16, s.size() - at)));
        }
        break;
      case 2:  // insert a JSON token
        // The + 1 allows an insert at the very end, and into an empty text.
        s.insert(pick(s.size() + 1), kTokens[pick(std::size(kTokens))]);
        break;
      case 3:  // repeat a run of bytes
        if (!s.empty()) {
          size_t at = pick(s.size());
          // substr stops at the end of the text, so a run near it may be shorter than asked for.
          std::string run = s.substr(at, 1 + pick(8));
          int times = 1 + static_cast<int>(pick(64));
          std::string more;
          for (int k = 0; k < times; ++k) more += run;
          s.insert(at, more);
        }
        break;
      case 4:  // splice in part of another seed
        if (!seeds.empty()) {
          const std::string& other = seeds[pick(seeds.size())];
          if (!other.empty()) s.insert(pick(s.size() + 1), other.substr(pick(other.size())));
        }
        break;
      default:  // a random byte
        s.insert(pick(s.size() + 1), 1, static_cast<char>(rng()));
        break;
    }
  }
  // Splices and repeats can add up, so the result is cut to 64 KiB; corpus files replayed by main
  // are not cut.
  if (s.size() > (64u << 10)) s.resize(64u << 10);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 3.0;
  uint64_t seed = 1;
  std::vector<std::filesystem::path> dirs;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--seconds" && i + 1 < argc)
      seconds = std::atof(argv[++i]);
    else if (a == "--seed" && i + 1 < argc)
      seed = std::strtoull(argv[++i], nullptr, 10);
    else if (a == "--help" || a == "-h") {
      std::printf("usage: %s [--seconds S] [--seed N] CORPUS_DIR...\n", argv[0]);
      return 0;
    } else
      dirs.emplace_back(a);
  }
  std::vector<std::string> seeds;
  for (const auto& dir : dirs) {
    std::error_code ec;
    // An unreadable folder sets ec and gives no entries, so the check after the loop reports it.
    // Subfolders are not entered.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (ec) {
      std::fprintf(stderr, "cannot read the corpus folder %s: %s\n", dir.c_str(),
                   ec.message().c_str());
      return 2;
    }
  }
  // With no corpus, one empty seed keeps the modulo in the loop below valid and gives Mutate
  // something to grow.
  if (seeds.empty()) seeds.emplace_back();
  // Directory order is unspecified; sorting keeps a given index on the same seed from run to run.
  std::sort(seeds.begin(), seeds.end());
  long runs = 0;
  for (const std::string& s : seeds) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    ++runs;
  }
  std::mt19937_64 rng(seed);
  // Counted from after the replay, so --seconds 0 runs the corpus alone. The clock is read only
  // between inputs.
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    std::string input = Mutate(seeds[rng() % seeds.size()], seeds, rng);
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    ++runs;
  }
  std::printf("%ld inputs, no crash\n", runs);
  return 0;
}
