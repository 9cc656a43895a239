/*
 * Holds the cross-promotion settings as an engine system and fills them from the services file.
 * Load opens the file and hands its "promotion" object to Read, which validates a copy before
 * taking it over.
 */
#include "services/PromotionSettings.h"

#include "platform/core/DataAsset.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/DesktopUrlOpener.h"

PromotionSettings& PromotionSettings::Current() {
  return engine::Engine::Current().System<PromotionSettings>();
}

void PromotionSettings::Read(const engine::DataReader& promotion) {
  // Fields are read into a copy that is assigned last, so an error thrown midway leaves the
  // current settings whole. Absent fields keep their present values.
  PromotionSettings read(*this);
  read.packageName = promotion.String("packageName", packageName);
  read.serverUrl = promotion.String("serverUrl", serverUrl);
  while (!read.serverUrl.empty() && read.serverUrl.back() == '/') read.serverUrl.pop_back();
  if (!read.serverUrl.empty() && !engine::DesktopUrlOpener::IsOpenable(read.serverUrl))
    promotion.Field("serverUrl").Fail("expected an http:// or https:// address or \"\"");
  read.timeoutSeconds = promotion.Double("timeoutSeconds", timeoutSeconds);
  // Written as a negated range so that NaN, which fails every comparison, is refused as well.
  if (!(read.timeoutSeconds > 0.0 && read.timeoutSeconds <= 600.0))
    promotion.Field("timeoutSeconds").Fail("expected seconds in (0, 600]");
  *this = read;
}

bool PromotionSettings::Load(const std::filesystem::path& file) {
  try {
    engine::DataAsset asset = engine::DataAsset::Load(file);
    // A file without the object still counts as loaded.
    if (auto promotion = asset.root().Find("promotion")) Read(*promotion);
    return true;
  } catch (const engine::DataError& e) {
    engine::Debug::LogError(std::string(e.what()) + " (the cross-promotion keeps its defaults)");
    return false;
  }
}
