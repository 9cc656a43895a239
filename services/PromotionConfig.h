#pragma once

#include <cstdint>
#include <string>

enum class CreativeType { Image = 0, Gif = 1, Video = 2 };

const char* ToString(CreativeType type);

// One promoted game of the promotion server's answer.
struct PromotionConfig {
  int32_t Version = 0;  // a new value invalidates the cached creative
  int32_t Id = 0;
  std::string PackageName;
  std::string Name;
  std::string Description;
  std::string Icon;
  std::string Bonus;
  int64_t Platform = 0;
  std::string Url;  // store link
  std::string Creative;
  CreativeType Type = CreativeType::Image;

  const std::string& OpenURL() const { return Url; }
};
