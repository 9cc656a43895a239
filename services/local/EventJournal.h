#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// What the local analytics, attribution and ad services record. Every entry is appended to
// its service's JSON-lines file in the data folder and flushed at once, so a killed run keeps
// all it reported; events also wait in memory until the driver takes them.
class EventJournal {
 public:
  using Json = nlohmann::ordered_json;
  enum class Source { Analytics, Attribution, Ads };

  struct Event {
    Source source = Source::Analytics;
    std::string name;
    Json params = Json::object();
  };
  struct UserProperty {
    std::string name;
    std::string value;
  };

  // An empty folder keeps everything in memory only.
  explicit EventJournal(std::filesystem::path folder);

  void RecordEvent(Source source, const std::string& name, Json params = Json::object());
  void RecordUserProperty(const std::string& name, const std::string& value);
  // A service setting that is not an event (collection switched on, session timeout, keys).
  void RecordSetting(Source source, const std::string& name, Json value);

  // What was recorded since the last take, oldest first.
  std::vector<Event> TakeEvents();
  std::vector<UserProperty> TakeUserProperties();

  // False once the service's file could not be opened or written.
  bool Writable(Source source);
  std::filesystem::path FilePath(Source source) const;

  static const char* FileName(Source source);  // "analytics.jsonl", …
  static const char* ToString(Source source);  // "analytics", "attribution", "ads"

  // Entries beyond this many wait in memory oldest-dropped-first; the files keep them all.
  static constexpr size_t kPendingLimit = 10000;

 private:
  struct File {
    std::ofstream out;
    bool opened = false;
    bool failed = false;
  };
  void Append(Source source, Json line);
  File& Open(Source source);

  std::filesystem::path folder_;
  File files_[3];
  std::vector<Event> events_;
  std::vector<UserProperty> userProperties_;
};
