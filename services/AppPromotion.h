#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/PromotionConfig.h"

// The promotion server's answer: the publisher's own entry and the games it promotes.
struct AppPromotion {
  std::string PackageName;
  std::string Name;
  std::string Description;
  std::string Icon;
  std::string Bonus;
  int64_t Platform = 0;
  std::string Url;
  // Null in the answer reads as absent.
  std::optional<std::vector<PromotionConfig>> App;

  // The answer's JSON (keys are the field names). Nullopt, with `error` naming the field,
  // when it is not JSON or a field has the wrong type. A promoted game whose package name
  // could be a path trick or collide with the game's own keys (see IsPlainPackageName) is
  // left out with a log line.
  static std::optional<AppPromotion> Parse(std::string_view json, std::string* error = nullptr);

  // A reverse-domain identifier: two or more segments joined by '.', each starting with a
  // letter and made of letters, digits, '_' and '-'. Such a name is safe as a file name
  // and as a settings key.
  static bool IsPlainPackageName(std::string_view name);
};
