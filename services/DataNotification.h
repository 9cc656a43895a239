#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "services/DataNoti.h"
#include "services/TypeNoti.h"

// The reminder texts (data/notifications.json): "DictDataNoti" maps "Spin", "Open_App" (or
// "None") to {"ListTitles": [...], "ListContents": [...]}.
class DataNotification {
 public:
  std::map<TypeNoti, DataNoti> DictDataNoti;

  // Nullopt, with `error` naming the file and field, when the file cannot be read.
  static std::optional<DataNotification> Load(const std::filesystem::path& file,
                                              std::string* error = nullptr);
  static std::optional<DataNotification> Parse(const std::string& json, const std::string& file,
                                               std::string* error = nullptr);
  // The source tree's data/notifications.json in a build run from it, else data/ beside the
  // executable (or one folder up), else under the working folder.
  static std::filesystem::path DefaultFile();
};
