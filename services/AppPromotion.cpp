/*
 * Reads the promotion server's JSON into an AppPromotion. Parse takes the publisher's own fields,
 * then passes the elements of "App" through ReadGame and keeps the games whose package name
 * IsPlainPackageName accepts. Field errors travel as engine::DataError and are caught only in
 * Parse, so one wrongly typed field rejects the whole answer, while a bad package name costs just
 * that game.
 */
#include "services/AppPromotion.h"

#include "platform/core/DataAsset.h"
#include "platform/core/Log.h"

namespace {

// ASCII ranges only: the locale has no say, and the bytes of an accented UTF-8 letter count as
// neither letter nor digit.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr engine::EnumName<CreativeType> kCreativeTypes[] = {
    {"Image", CreativeType::Image}, {"Gif", CreativeType::Gif}, {"Video", CreativeType::Video}};

CreativeType ReadType(const engine::DataReader& game) {
  auto type = game.Find("Type");
  if (!type) return CreativeType::Image;
  // The server sends the enumeration's number; its name is accepted as well.
  if (type->json().is_string()) return type->AsEnum(kCreativeTypes);
  const int value = type->AsInt();
  // Must come before the cast: a 3 would otherwise become a CreativeType without an enumerator,
  // which ToString would report as "Image".
  if (value < 0 || value > 2) type->Fail("expected 0 (Image), 1 (Gif) or 2 (Video)");
  return static_cast<CreativeType>(value);
}

// Absent fields take the defaults given here. An absent PackageName thus becomes "", which Parse
// then skips as not plain.
PromotionConfig ReadGame(const engine::DataReader& game) {
  if (!game.IsObject()) game.Fail("expected an object");
  PromotionConfig c;
  c.Version = game.Int("Version", 0);
  c.Id = game.Int("Id", 0);
  c.PackageName = game.String("PackageName", "");
  c.Name = game.String("Name", "");
  c.Description = game.String("Description", "");
  c.Icon = game.String("Icon", "");
  c.Bonus = game.String("Bonus", "");
  c.Platform = game.Int64("Platform", 0);
  c.Url = game.String("Url", "");
  c.Creative = game.String("Creative", "");
  c.Type = ReadType(game);
  return c;
}

}  // namespace

const char* ToString(CreativeType type) {
  switch (type) {
    case CreativeType::Image:
      return "Image";
    case CreativeType::Gif:
      return "Gif";
    case CreativeType::Video:
      return "Video";
  }
  return "Image";
}

bool AppPromotion::IsPlainPackageName(std::string_view name) {
  if (name.empty() || name.size() > 255) return false;
  int segments = 0;
  size_t start = 0;
  // "<=" gives a trailing dot one more pass: in "com.game." (9 characters) start reaches 9, the
  // part is empty and the name is refused. "com.game" ends with start at 9 and size 8, having
  // counted two segments.
  while (start <= name.size()) {
    size_t end = name.find('.', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view part = name.substr(start, end - start);
    if (part.empty() || !IsLetter(part.front())) return false;
    for (char c : part)
      if (!IsLetter(c) && !IsDigit(c) && c != '_' && c != '-') return false;
    ++segments;
    start = end + 1;
  }
  return segments >= 2;
}

std::optional<AppPromotion> AppPromotion::Parse(std::string_view json, std::string* error) {
  try {
    engine::DataAsset asset = engine::DataAsset::Parse(json, "promotion answer");
    engine::DataReader root = asset.root();
    if (!root.IsObject()) root.Fail("expected an object");
    AppPromotion p;
    p.PackageName = root.String("PackageName", "");
    p.Name = root.String("Name", "");
    p.Description = root.String("Description", "");
    p.Icon = root.String("Icon", "");
    p.Bonus = root.String("Bonus", "");
    p.Platform = root.Int64("Platform", 0);
    p.Url = root.String("Url", "");
    // Without "App" the optional stays empty; an empty array, or one whose games were all skipped,
    // gives an empty vector instead.
    if (auto app = root.Find("App")) {
      if (!app->IsArray()) app->Fail("expected an array");
      std::vector<PromotionConfig> games;
      for (const engine::DataReader& element : app->Elements()) {
        PromotionConfig game = ReadGame(element);
        if (!IsPlainPackageName(game.PackageName)) {
          engine::Debug::LogWarning("Promotion: skipped a game whose PackageName \"" +
                                    game.PackageName.substr(0, 80) +
                                    "\" is not a plain reverse-domain identifier");
          continue;
        }
        games.push_back(std::move(game));
      }
      p.App = std::move(games);
    }
    return p;
  } catch (const engine::DataError& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}
