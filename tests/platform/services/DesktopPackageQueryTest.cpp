#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/services/DesktopPackageQuery.h"
#include "platform/services/ImageProbe.h"

namespace fs = std::filesystem;

namespace {

struct Folder {
  fs::path path;
  Folder() {
    std::string t = (fs::temp_directory_path() / "quorra-xdg-XXXXXX").string();
    path = mkdtemp(t.data());
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

std::string Png(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
  Folder dir;
  const fs::path file = dir.path / "x.png";
  IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace

TEST(DesktopPackageQuery, ADesktopEntryInAnApplicationsFolderMeansInstalled) {
  Folder home, system;
  fs::create_directories(system.path / "applications");
  std::ofstream(system.path / "applications" / "com.zeredevu.rubydash.desktop")
      << "[Desktop Entry]\n";
  std::ofstream(home.path / "evil.desktop") << "[Desktop Entry]\n";
  engine::DesktopPackageQuery query({home.path / "applications", system.path / "applications"});
  EXPECT_TRUE(query.IsInstalled("com.zeredevu.rubydash"));
  EXPECT_FALSE(query.IsInstalled("com.zeredevu.leaffarm"));
  for (const char* name : {"../evil", "..", ".", "", "a/../../evil"})
    EXPECT_FALSE(query.IsInstalled(name)) << name;
}

TEST(DesktopPackageQuery, TheFoldersComeFromTheXdgVariables) {
  setenv("XDG_DATA_HOME", "/home/p/.data", 1);
  setenv("XDG_DATA_DIRS", "/opt/share:relative/share:/usr/share", 1);
  engine::DesktopPackageQuery query;
  EXPECT_EQ(query.folders(),
            (std::vector<fs::path>{"/home/p/.data/applications", "/opt/share/applications",
                                   "/usr/share/applications"}));
  unsetenv("XDG_DATA_HOME");
  unsetenv("XDG_DATA_DIRS");
}

TEST(ImageProbe, TakesOnlyImagesThatDecodeWithinTheSizeCap) {
  const std::string good = Png(64, 32);
  engine::ImageInfo info = engine::ProbeImage(good, 4096);
  EXPECT_TRUE(info.ok()) << info.error;
  EXPECT_EQ(info.width, 64);
  EXPECT_EQ(info.height, 32);

  std::string huge = good;  // the same file claiming 50,000 × 50,000 pixels
  for (size_t at : {16u, 20u}) {
    huge[at] = 0;
    huge[at + 1] = 0;
    huge[at + 2] = char(0xC3);
    huge[at + 3] = 0x50;
  }
  struct Case {
    std::string bytes;
    const char* why;
  } cases[] = {
      {huge, "50000x50000"},
      {Png(5000, 2), "5000x2"},
      {good.substr(0, good.size() / 2), "does not decode"},
      {"<html>not found</html>", "not a PNG"},
      {std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\xC3\x50\xC3\x50", 11), "50000x50000"},
      {std::string("GIF89a\x50\xC3\x50\xC3", 10), "50000x50000"},
  };
  for (const Case& c : cases) {
    engine::ImageInfo r = engine::ProbeImage(c.bytes, 4096);
    EXPECT_FALSE(r.ok()) << c.why;
    EXPECT_NE(r.error.find(c.why), std::string::npos) << r.error;
  }
}
