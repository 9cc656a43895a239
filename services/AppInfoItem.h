#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "services/PromotionConfig.h"
#include "services/TypeMoreGamePanel.h"

namespace engine {
class GameObject;
class RawImage;
class Text;
class VideoPlayer;
}  // namespace engine

// One slot of a cross-promotion panel: a promoted game's icon (an image or a looping video,
// cached as a file),
// name and description; the slot's button opens the game's store link. The content stays
// hidden until the creative is ready.
class AppInfoItem : public engine::Component {
 public:
  enum class State { None = 0, Loading = 1, Playing = 2 };

  // Scene data.
  engine::Ref<engine::GameObject> gAds;
  engine::Ref<engine::RawImage> Icon;
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> Des;  // optional
  engine::Ref<engine::VideoPlayer> videoPlayer;

  std::optional<PromotionConfig> config;
  TypeMoreGamePanel typeMoreGamePanel = TypeMoreGamePanel::EndGame_SceneLevel;
  State nowState = State::None;

  void Awake() override;
  void OnEnable() override { LoadData(); }

  void LoadInfo(const PromotionConfig& info, TypeMoreGamePanel type);
  void OnOpenButtonClick();
  // "{Url}&c={package}&af_adset={panel type}&af_ad={creative type}".
  std::string StoreLink() const;

 private:
  void LoadData();
  void LoadImage();
  // Where the creative of `config` is cached (null, logged, when there is no cache folder), and
  // whether what is there is of its current version.
  std::optional<std::filesystem::path> CreativePath(bool image, bool& cached) const;
  void ApplyTexture(const std::string& path);
  // Video creatives are downloaded whole (within the cap) and cached like images, then
  // played from the file, muted and looping.
  void LoadVideo();
  void PrepareVideo(const std::string& path);
  // Fetches the slot's creative into `target` (after the address checks), within `maxBytes`.
  void Download(const std::string& target, bool isImage, double timeoutSeconds, size_t maxBytes);
  void OnVideoReady(engine::VideoPlayer& player);
  void OnDownloaded(uint64_t load, const std::string& path, bool isImage, bool ok,
                    const std::string& bytes, const std::string& error);

  // Counts LoadInfo calls, so an answer for an earlier game is dropped.
  uint64_t loadCount_ = 0;
};

const char* ToString(AppInfoItem::State state);
