/*
 * Fills one promotion slot with the picture or video of another game and opens that game's store
 * link when pressed. LoadInfo blanks the slot and hands over to LoadData, which takes the creative
 * from the cache or downloads it. The slot's parts stay hidden until ApplyTexture or OnVideoReady
 * reveals them. nowState lets a load begin only from None, and loadCount_ ties each download to
 * the LoadInfo that was current when it began.
 */
#include "services/AppInfoItem.h"

#include <filesystem>
#include <system_error>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/DesktopUrlOpener.h"
#include "platform/services/IHttpClient.h"
#include "platform/services/IUrlOpener.h"
#include "platform/services/ImageProbe.h"
#include "platform/services/Services.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "services/PromotionCache.h"
#include "services/PromotionSettings.h"

namespace {

// Label references are optional; an unset one is skipped.
void Show(const engine::Ref<engine::Text>& t, bool shown) {
  if (t) t->gameObject()->SetActive(shown);
}

// A transport error takes precedence, with its name standing in for an empty message. Without one
// the status is the reason: error None with status 404 gives "HTTP status 404".
std::string Why(const engine::HttpResponse& r) {
  if (r.error == engine::HttpError::None) return "HTTP status " + std::to_string(r.status);
  return r.errorMessage.empty() ? engine::ToString(r.error) : r.errorMessage;
}

engine::Services& ServicesOf() { return engine::Engine::Current().System<engine::Services>(); }

}  // namespace

const char* ToString(AppInfoItem::State state) {
  switch (state) {
    case AppInfoItem::State::None:
      return "None";
    case AppInfoItem::State::Loading:
      return "Loading";
    case AppInfoItem::State::Playing:
      return "Playing";
  }
  return "None";
}

void AppInfoItem::Awake() {
  if (!Icon) Icon = GetComponent<engine::RawImage>();
  engine::VideoPlayer* player = GetComponent<engine::VideoPlayer>();
  // A player already on the object is reused, so one is added only when none is there.
  if (!player) player = gameObject()->AddComponent<engine::VideoPlayer>();
  videoPlayer = player;
  // The callbacks hold a reference that can be tested, not a bare pointer, because the player may
  // report after this item is gone.
  engine::Ref<AppInfoItem> self(this);
  player->AddPrepareCompleted([self](engine::VideoPlayer& p) {
    if (AppInfoItem* item = self.get()) item->OnVideoReady(p);
  });
  player->AddErrorReceived([self](engine::VideoPlayer& p, const std::string& error) {
    engine::Debug::Log("File load error.\n" + error);
    // A cached file that does not play is dropped, so a later launch downloads it again.
    std::error_code ec;
    std::filesystem::remove(p.url.rfind("file://", 0) == 0 ? p.url.substr(7) : p.url, ec);
    if (AppInfoItem* item = self.get()) item->nowState = State::None;
  });
}

void AppInfoItem::LoadInfo(const PromotionConfig& info, TypeMoreGamePanel type) {
  config = info;
  // Invalidates downloads still under way: one started at count 4 is ignored once the count is 5.
  // The state can therefore go back to None without waiting for them.
  ++loadCount_;
  nowState = State::None;
  if (gAds) gAds->SetActive(false);
  if (Name) Name->SetText(info.Name);
  Show(Name, false);
  if (Icon) Icon->gameObject()->SetActive(false);
  if (Des) {
    Des->SetText(info.Description);
    Show(Des, false);
  }
  typeMoreGamePanel = type;
  if (videoPlayer) {
    videoPlayer->playOnAwake = false;
    videoPlayer->Stop();
  }
  // Must come last, since it needs the new config and the state None set above.
  LoadData();
}

void AppInfoItem::LoadData() {
  // An inactive slot starts nothing and keeps the state None, so a later call can still load it.
  if (!config || nowState != State::None || !gameObject()->activeInHierarchy()) return;
  if (config->Type == CreativeType::Video)
    LoadVideo();
  else if (config->Type == CreativeType::Image)
    LoadImage();
}

// Finds where the creative belongs on disk and whether the copy there is current. The output flag
// is written only when a path is returned, so callers set it to false first.
std::optional<std::filesystem::path> AppInfoItem::CreativePath(bool image, bool& cached) const {
  PromotionCache cache(PromotionSettings::Current().dataDir);
  std::optional<std::filesystem::path> path =
      image ? cache.ImagePath(*config) : cache.VideoPath(*config);
  if (!path) {
    engine::Debug::Log("File write error no cache folder for \"" + config->PackageName + "\"");
    return std::nullopt;
  }
  std::error_code ec;
  // The file alone is not enough. If the record says version 1 and the config says 2, the creative
  // counts as not cached and is downloaded again.
  cached = std::filesystem::is_regular_file(*path, ec) &&
           PromotionCache::VersionRecord(*config) == config->Version;
  return path;
}

void AppInfoItem::LoadImage() {
  if (!config || nowState != State::None) return;
  nowState = State::Loading;
  const PromotionSettings& settings = PromotionSettings::Current();
  bool cached = false;
  const std::optional<std::filesystem::path> path = CreativePath(true, cached);
  if (!path) return;
  if (cached) {
    std::string error;
    std::optional<std::string> bytes = PromotionCache::Read(*path, settings.maxImageBytes, error);
    if (bytes) {
      // The cached bytes are probed against the side limit before the path reaches the icon, just
      // as downloaded ones are.
      engine::ImageInfo info = engine::ProbeImage(*bytes, settings.maxImageSide);
      if (info.ok()) {
        ApplyTexture(path->string());
        return;
      }
      error = info.error;
    }
    engine::Debug::Log("cache load error.\n" + error);
    return;
  }
  Download(path->string(), true, settings.timeoutSeconds, settings.maxImageBytes);
}

void AppInfoItem::OnDownloaded(uint64_t load, const std::string& path, bool isImage, bool ok,
                               const std::string& bytes, const std::string& error) {
  // A later LoadInfo gave the slot another game: this answer is not the slot's any more.
  if (load != loadCount_ || !config || nowState != State::Loading) return;
  const PromotionSettings& settings = PromotionSettings::Current();
  std::string why = error;
  if (ok && isImage) {
    // A picture is probed before anything is written, so one that fails never enters the cache or
    // replaces the copy there.
    engine::ImageInfo info = engine::ProbeImage(bytes, settings.maxImageSide);
    if (!info.ok()) {
      ok = false;
      why = info.error;
    }
  }
  if (!ok) {
    engine::Debug::Log("File load error.\n" + why);
    nowState = State::None;
    return;
  }
  std::string writeError;
  // The version is recorded only after the bytes are saved. Recording it earlier would let a
  // failed save pass off an old file as the new version.
  if (PromotionCache::Save(path, bytes, writeError))
    PromotionCache::SetVersionRecord(*config);
  else
    engine::Debug::Log("File write error " + writeError);
  // Tests the file, not the result of the save: after a failed save, a copy already at this path
  // is still shown.
  if (!std::filesystem::exists(path)) return;
  if (isImage)
    ApplyTexture(path);
  else
    PrepareVideo(path);
}

void AppInfoItem::ApplyTexture(const std::string& path) {
  if (gAds) gAds->SetActive(true);
  Show(Des, true);
  Show(Name, true);
  if (Icon) {
    Icon->gameObject()->SetActive(true);
    // White at full opacity leaves the picture's own colours unchanged.
    Icon->SetColor(glm::vec4(1.0f));
    Icon->SetTexture(path);
  }
  // Playing also marks a still picture as done, which keeps LoadData from starting again until the
  // next LoadInfo.
  nowState = State::Playing;
}

void AppInfoItem::LoadVideo() {
  if (!videoPlayer || !config || nowState != State::None) {
    engine::Debug::Log(std::string("Already loading. | ") + (videoPlayer ? "VideoPlayer" : "null") +
                       " | " + (config ? config->PackageName : "null"));
    return;
  }
  nowState = State::Loading;
  const PromotionSettings& settings = PromotionSettings::Current();
  bool cached = false;
  const std::optional<std::filesystem::path> path = CreativePath(false, cached);
  if (!path) return;
  if (cached) {
    PrepareVideo(path->string());
    return;
  }
  // Downloaded whole before it plays: the decoder only ever reads a checked local file.
  Download(path->string(), false, settings.timeoutSeconds, settings.maxVideoBytes);
}

void AppInfoItem::PrepareVideo(const std::string& path) {
  if (!videoPlayer) return;
  // The url has to be set before Prepare. The outcome arrives through the callbacks registered in
  // Awake: OnVideoReady on success, the error handler otherwise.
  videoPlayer->url = "file://" + path;
  videoPlayer->Prepare();
}

void AppInfoItem::OnVideoReady(engine::VideoPlayer& player) {
  if (gAds) gAds->SetActive(true);
  nowState = State::Playing;
  // Switched on only once a video is ready; LoadInfo switches it off again before the slot changes
  // games.
  player.playOnAwake = true;
  player.Play();
  if (Icon) {
    Icon->gameObject()->SetActive(true);
    // The icon draws the player's own texture, taken here because the video is now prepared.
    Icon->SetTexture(player.texture());
    Icon->SetColor(glm::vec4(1.0f));
  }
  Show(Des, true);
  Show(Name, true);
}

std::string AppInfoItem::StoreLink() const {
  if (!config) return {};
  // Each added part begins with "&", so the configured Url must already contain a query. The parts
  // name this game's package, the panel the slot sits in and the creative type.
  return config->Url + "&c=" + PromotionSettings::Current().packageName +
         "&af_adset=" + ToString(typeMoreGamePanel) + "&af_ad=" + ToString(config->Type);
}

void AppInfoItem::OnOpenButtonClick() {
  // A slot whose game is not drawn yet is blank: pressing it opens nothing.
  if (!config || (gAds && !gAds->activeSelf())) return;
  static const char* kNoPackage = "không có package name làm ơn điền vào";
  // The configured address is checked before the tracking parameters are added, and a rejected one
  // is never passed to the opener.
  if (!engine::DesktopUrlOpener::IsOpenable(config->Url)) {
    engine::Debug::Log(std::string("store link is not an http or https address ") + kNoPackage);
    return;
  }
  const std::string link = StoreLink();
  if (!ServicesOf().urlOpener().OpenURL(link))
    engine::Debug::Log("the store link could not be opened " + std::string(kNoPackage));
}

// Both loaders call this with config set and the state Loading. The byte limit differs for
// pictures and videos, so the caller supplies it.
void AppInfoItem::Download(const std::string& target, bool isImage, double timeoutSeconds,
                           size_t maxBytes) {
  if (config->Creative.empty()) {
    engine::Debug::Log("URL is nothing.");
    return;
  }
  if (!engine::DesktopUrlOpener::IsOpenable(config->Creative)) {
    engine::Debug::Log("File load error.\nonly http and https creatives are fetched");
    // Back to None, so that a later LoadData may try again.
    nowState = State::None;
    return;
  }
  engine::HttpRequest request;
  request.url = config->Creative;
  request.timeoutSeconds = timeoutSeconds;
  request.maxBodyBytes = maxBytes;
  engine::Ref<AppInfoItem> self(this);
  // Copied into the callback so OnDownloaded can compare it with the count at the time of the
  // answer.
  const uint64_t load = loadCount_;
  ServicesOf().http().Get(std::move(request),
                          [self, load, target, isImage](engine::HttpResponse r) {
                            if (AppInfoItem* item = self.get())
                              item->OnDownloaded(load, target, isImage, r.ok(), r.body, Why(r));
                          });
}
