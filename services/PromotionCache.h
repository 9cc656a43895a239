#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

struct PromotionConfig;

// The creative files of the promoted games, under <data folder>/AppPromotion: images as
// Image/<PackageName><Id>, videos as Video/<PackageName>.mp4. A path is given only for a
// plain package name and only when it lies inside its folder, so no answer can name a file
// elsewhere.
class PromotionCache {
 public:
  explicit PromotionCache(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

  std::filesystem::path imageFolder() const { return dataDir_ / "AppPromotion" / "Image"; }
  std::filesystem::path videoFolder() const { return dataDir_ / "AppPromotion" / "Video"; }
  std::optional<std::filesystem::path> ImagePath(const PromotionConfig& config) const;
  std::optional<std::filesystem::path> VideoPath(const PromotionConfig& config) const;

  // The creative's bytes: the image folder is created if missing, an old file is deleted,
  // then the new one is written whole (to a temporary name, then renamed). False with
  // `error` on failure.
  static bool Save(const std::filesystem::path& path, const std::string& bytes, std::string& error);
  // The file's bytes, refusing files longer than `maxBytes`.
  static std::optional<std::string> Read(const std::filesystem::path& path, size_t maxBytes,
                                         std::string& error);

  // The settings-store record of a game's cached creative: its Version, under the game's
  // package name; 0 when none.
  static int VersionRecord(const PromotionConfig& config);
  static void SetVersionRecord(const PromotionConfig& config);

 private:
  std::optional<std::filesystem::path> Inside(const std::filesystem::path& folder,
                                              const std::string& name) const;
  std::filesystem::path dataDir_;
};
