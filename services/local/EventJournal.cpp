/*
 * Turns each record into one timestamped JSON line, appended to the file of its source, and queues
 * events and user properties in memory until they are taken. Files open on first use through Open,
 * which the recording methods reach by way of Append. An open or write failure marks that source
 * failed for good, while queuing goes on regardless. Settings go to the file only.
 */
#include "services/local/EventJournal.h"

#include <chrono>
#include <ctime>

#include <fmt/format.h>

#include "platform/core/Log.h"

namespace {

// UTC with milliseconds: "2024-05-01T13:45:00.123Z".
std::string Timestamp() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900,
                     utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
}

template <class T>
void PushCapped(std::vector<T>& list, T item) {
  // The oldest entry makes room first, so a full list of 10000 stays at 10000.
  if (list.size() >= EventJournal::kPendingLimit) list.erase(list.begin());
  list.push_back(std::move(item));
}

}  // namespace

EventJournal::EventJournal(std::filesystem::path folder) : folder_(std::move(folder)) {}

const char* EventJournal::FileName(Source source) {
  switch (source) {
    case Source::Analytics:
      return "analytics.jsonl";
    case Source::Attribution:
      return "attribution.jsonl";
    case Source::Ads:
      return "ads.jsonl";
  }
  return "events.jsonl";
}

const char* EventJournal::ToString(Source source) {
  switch (source) {
    case Source::Analytics:
      return "analytics";
    case Source::Attribution:
      return "attribution";
    case Source::Ads:
      return "ads";
  }
  return "?";
}

std::filesystem::path EventJournal::FilePath(Source source) const {
  return folder_.empty() ? std::filesystem::path() : folder_ / FileName(source);
}

EventJournal::File& EventJournal::Open(Source source) {
  File& file = files_[static_cast<int>(source)];
  // A failed file is not retried, so its error is logged once. With no folder both flags stay
  // false: Append skips the write, yet Writable still answers true.
  if (file.opened || file.failed || folder_.empty()) return file;
  file.out.open(FilePath(source), std::ios::app | std::ios::binary);
  if (file.out) {
    file.opened = true;
  } else {
    file.failed = true;
    engine::Debug::LogError(FilePath(source).string() +
                            ": cannot open for appending; its events are kept in memory only");
  }
  return file;
}

bool EventJournal::Writable(Source source) {
  File& file = Open(source);
  return !file.failed;
}

void EventJournal::Append(Source source, Json line) {
  File& file = Open(source);
  if (!file.opened) return;
  // Invalid UTF-8 is replaced instead of making dump throw, and the compact form keeps each record
  // on one line.
  file.out << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
  file.out.flush();
  if (!file.out) {
    // Clearing opened makes later Append calls return early.
    file.opened = false;
    file.failed = true;
    engine::Debug::LogError(FilePath(source).string() +
                            ": writing failed; later events are kept in memory only");
  }
}

void EventJournal::RecordEvent(Source source, const std::string& name, Json params) {
  // Anything but an object, null included, is recorded as {}.
  if (!params.is_object()) params = Json::object();
  Json line;
  line["time"] = Timestamp();
  line["event"] = name;
  // Copied here because params is moved into the queue below.
  line["params"] = params;
  Append(source, std::move(line));
  PushCapped(events_, Event{source, name, std::move(params)});
}

void EventJournal::RecordUserProperty(const std::string& name, const std::string& value) {
  Json line;
  line["time"] = Timestamp();
  line["userProperty"] = name;
  line["value"] = value;
  Append(Source::Analytics, std::move(line));
  PushCapped(userProperties_, UserProperty{name, value});
}

void EventJournal::RecordSetting(Source source, const std::string& name, Json value) {
  Json line;
  line["time"] = Timestamp();
  line["setting"] = name;
  line["value"] = std::move(value);
  Append(source, std::move(line));
}

// The queue is left empty, so each event is handed out once.
std::vector<EventJournal::Event> EventJournal::TakeEvents() { return std::exchange(events_, {}); }

std::vector<EventJournal::UserProperty> EventJournal::TakeUserProperties() {
  return std::exchange(userProperties_, {});
}
