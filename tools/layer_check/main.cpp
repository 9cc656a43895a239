// Checks the include order of the game's layers. Every target shares the source root as its
// include directory, so the compiler cannot see an include that runs against the order; this
// tool can. It maps each file to its layer by folder and fails on any quoted include of a
// header that lives in a higher layer, in a sibling layer, or in the desktop stand-ins of
// services/local (which only app/ and the tests may use).
//
//   layer_check SOURCE_ROOT

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Layer {
  std::string_view folder;  // the longest folder prefix wins
  std::string_view name;
  int rank;  // a file may include layers of lower rank, and its own layer
};

// Lowest first. Layers of equal rank are siblings and may not include each other.
constexpr Layer kLayers[] = {
    {"platform/", "platform", 0}, {"util/", "util", 1},
    {"progress/", "progress", 2}, {"ui/framework/", "ui/framework", 3},
    {"services/", "services", 4}, {"services/local/", "services/local", 5},
    {"core/", "core", 6},         {"customisation/", "customisation", 7},
    {"battle/", "battle", 8},     {"castle/", "castle", 8},
    {"core/flow/", "flow", 9},    {"ui/", "flow", 9},
    {"content/", "content", 10},  {"app/", "app", 11},
};

// The folders whose files are checked; tests, benchmarks and tools may include anything.
constexpr std::string_view kCheckedFolders[] = {
    "platform",      "util",   "progress", "ui",      "services", "core",
    "customisation", "battle", "castle",   "content", "app"};

std::optional<Layer> LayerOf(std::string_view path) {
  std::optional<Layer> best;
  for (const Layer& layer : kLayers)
    if (path.starts_with(layer.folder) && (!best || layer.folder.size() > best->folder.size()))
      best = layer;
  return best;
}

bool Breaks(const Layer& from, const Layer& to) {
  if (from.name == to.name) return false;
  if (to.name == "services/local") return from.name != "app";
  return to.rank >= from.rank;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::string_view(argv[1]) == "--help") {
    std::cout << "usage: layer_check SOURCE_ROOT\n"
                 "Fails when a game file includes a header of a higher layer.\n";
    return argc < 2 ? 2 : 0;
  }
  const fs::path root = argv[1];

  const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<fs::path> files;
  for (std::string_view folder : kCheckedFolders) {
    const fs::path dir = root / folder;
    if (!fs::exists(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      const std::string ext = entry.path().extension().string();
      if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());

  int faults = 0;
  for (const fs::path& file : files) {
    const std::string relative = fs::relative(file, root).generic_string();
    const std::optional<Layer> from = LayerOf(relative);
    if (!from) continue;
    std::ifstream in(file);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
      ++lineNumber;
      std::smatch match;
      if (!std::regex_search(line, match, include)) continue;
      const std::string header = match[1];
      const std::optional<Layer> to = LayerOf(header);
      if (!to || !Breaks(*from, *to)) continue;
      std::cout << relative << ":" << lineNumber << ": layer " << from->name << " includes \""
                << header << "\" of layer " << to->name << "\n";
      ++faults;
    }
  }
  if (faults) {
    std::cout << faults
              << " include(s) against the layer order. A lower layer learns of a higher "
                 "one through an event or an interface it owns.\n";
    return 1;
  }
  return 0;
}
