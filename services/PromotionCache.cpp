/*
 * Maps a promoted game to its creative file and reads or writes that file. Both path methods check
 * the package name and then let Inside confine the result to its folder; Save and Read take the
 * finished path and do no such check themselves. The version record is kept apart in the settings
 * store, and Save does not touch it.
 */
#include "services/PromotionCache.h"

#include <fstream>
#include <system_error>

#include "platform/store/PlayerPrefs.h"
#include "services/AppPromotion.h"
#include "services/PromotionConfig.h"

namespace fs = std::filesystem;

std::optional<fs::path> PromotionCache::Inside(const fs::path& folder,
                                               const std::string& name) const {
  // An empty data folder turns caching off. Refusing a leading dot covers "." and "..", and
  // refusing both separators keeps the name a single path component.
  if (dataDir_.empty() || name.empty() || name.front() == '.' ||
      name.find_first_of("/\\") != std::string::npos)
    return std::nullopt;
  std::error_code ec;
  const fs::path base = fs::weakly_canonical(folder, ec);
  if (ec) return std::nullopt;
  // Resolves symbolic links too, so a link in the folder that points elsewhere ends up with
  // another parent and is refused.
  const fs::path path = fs::weakly_canonical(base / name, ec);
  if (ec || path.parent_path() != base) return std::nullopt;
  return path;
}

std::optional<fs::path> PromotionCache::ImagePath(const PromotionConfig& config) const {
  if (!AppPromotion::IsPlainPackageName(config.PackageName)) return std::nullopt;
  // Package "a.b" with Id 7 gives "a.b7". Version is not part of the name, so a newer creative
  // takes the same path.
  return Inside(imageFolder(), config.PackageName + std::to_string(config.Id));
}

std::optional<fs::path> PromotionCache::VideoPath(const PromotionConfig& config) const {
  if (!AppPromotion::IsPlainPackageName(config.PackageName)) return std::nullopt;
  return Inside(videoFolder(), config.PackageName + ".mp4");
}

bool PromotionCache::Save(const fs::path& path, const std::string& bytes, std::string& error) {
  std::error_code ec;
  const fs::path folder = path.parent_path();
  if (fs::is_directory(folder, ec))
    fs::remove(path, ec);
  else
    fs::create_directories(folder, ec);
  if (ec) {
    error = folder.string() + ": " + ec.message();
    return false;
  }
  // Beside the target, so the rename stays within one folder and readers of the final name never
  // meet a half-written file.
  const fs::path temp = path.string() + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Brings buffered write errors out before the check; the block then closes the stream ahead of
    // the rename.
    out.flush();
    if (!out) {
      error = temp.string() + ": cannot be written";
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, path, ec);
  if (ec) {
    error = path.string() + ": " + ec.message();
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

std::optional<std::string> PromotionCache::Read(const fs::path& path, size_t maxBytes,
                                                std::string& error) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec) {
    error = path.string() + ": " + ec.message();
    return std::nullopt;
  }
  // Checked before the buffer is allocated, so an oversized file costs no memory. A file of
  // exactly maxBytes passes.
  if (size > maxBytes) {
    error = path.string() + ": longer than " + std::to_string(maxBytes) + " bytes";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::string bytes(size, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  if (!in) {
    error = path.string() + ": cannot be read";
    return std::nullopt;
  }
  return bytes;
}

int PromotionCache::VersionRecord(const PromotionConfig& config) {
  return engine::PlayerPrefs::GetInt(config.PackageName, 0);
}

void PromotionCache::SetVersionRecord(const PromotionConfig& config) {
  engine::PlayerPrefs::SetInt(config.PackageName, config.Version);
}
