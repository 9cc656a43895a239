/*
 * Loads the reminder texts from JSON into a map from reminder kind to its titles and contents.
 * Load and Parse differ only in where the JSON comes from: both hand the asset to Read and turn a
 * DataError into nullopt plus a message. DefaultFile picks the path separately and reads nothing.
 */
#include "services/DataNotification.h"

#include <system_error>

#include "platform/core/DataAsset.h"

namespace {

constexpr engine::EnumName<TypeNoti> kTypes[] = {
    {"None", TypeNoti::None}, {"Spin", TypeNoti::Spin}, {"Open_App", TypeNoti::Open_App}};

DataNotification Read(const engine::DataAsset& asset) {
  DataNotification data;
  engine::DataReader dict = asset.root().Object("DictDataNoti");
  if (!dict.IsObject()) dict.Fail("expected an object");
  for (const auto& [name, entry] : dict.Members()) {
    TypeNoti type = TypeNoti::None;
    bool known = false;
    for (const auto& t : kTypes)
      if (t.name == name) {
        type = t.value;
        known = true;
      }
    // An unknown key fails the whole document rather than being passed over, so a new kind of
    // reminder needs an entry in kTypes before the data may use it.
    if (!known) entry.Fail("expected \"None\", \"Spin\" or \"Open_App\" as the key");
    DataNoti noti;
    // A missing list reads as empty, so whoever draws a text must be ready for a kind with no
    // titles or contents.
    for (const engine::DataReader& t : entry.ArrayOrEmpty("ListTitles"))
      noti.ListTitles.push_back(t.AsString());
    for (const engine::DataReader& c : entry.ArrayOrEmpty("ListContents"))
      noti.ListContents.push_back(c.AsString());
    data.DictDataNoti[type] = std::move(noti);
  }
  return data;
}

}  // namespace

std::optional<DataNotification> DataNotification::Load(const std::filesystem::path& file,
                                                       std::string* error) {
  try {
    return Read(engine::DataAsset::Load(file));
  } catch (const engine::DataError& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

std::optional<DataNotification> DataNotification::Parse(const std::string& json,
                                                        const std::string& file,
                                                        std::string* error) {
  try {
    return Read(engine::DataAsset::Parse(json, file));
  } catch (const engine::DataError& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

std::filesystem::path DataNotification::DefaultFile() {
  namespace fs = std::filesystem;
  std::error_code ec;
#ifdef QUORRA_NOTIFICATIONS_FILE
  if (fs::is_regular_file(QUORRA_NOTIFICATIONS_FILE, ec)) return QUORRA_NOTIFICATIONS_FILE;
#endif
  // An installed or moved build: look beside the executable.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // For /opt/game/bin/app this tries /opt/game/bin/data, then /opt/game/data.
  if (!ec)
    for (const fs::path& dir : {exe.parent_path(), exe.parent_path().parent_path()}) {
      fs::path candidate = dir / "data" / "notifications.json";
      if (fs::is_regular_file(candidate, ec)) return candidate;
    }
  // Returned without checking that it exists; a missing file shows up as nullopt from Load.
  return fs::path("data") / "notifications.json";
}
