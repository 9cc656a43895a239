/*
 * Converts the text of a remote value to a bool, integer or double, and names the service's enums
 * as strings. The conversions return none for text that doesn't fit, so a caller can tell a bad
 * value from a real false or zero.
 */
#include "platform/services/IRemoteConfigService.h"

#include <algorithm>
#include <charconv>

namespace engine {

namespace {

std::string LowerCase(std::string text) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char may hold for non-ASCII bytes.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Accepts the text only if the number uses all of it: "42" parses, while "42px", " 42", "+42" and
// an out-of-range number give none. "1e3" is 1000 as a double but none as an integer.
template <class T>
std::optional<T> ParseWhole(const std::string& text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<bool> RemoteValue::AsBool() const {
  std::string t = LowerCase(text);
  if (t == "true" || t == "1" || t == "yes" || t == "on" || t == "t" || t == "y") return true;
  // Empty text, as a Static value has, reads as false, whereas an unknown word such as "maybe"
  // gives none.
  if (t == "false" || t == "0" || t == "no" || t == "off" || t == "f" || t == "n" || t.empty())
    return false;
  return std::nullopt;
}

std::optional<int64_t> RemoteValue::AsLong() const { return ParseWhole<int64_t>(text); }

std::optional<double> RemoteValue::AsDouble() const { return ParseWhole<double>(text); }

const char* ToString(ValueSource source) {
  switch (source) {
    case ValueSource::Static:
      return "Static";
    case ValueSource::Default:
      return "Default";
    case ValueSource::Remote:
      return "Remote";
  }
  return "?";
}

const char* ToString(LastFetchStatus status) {
  switch (status) {
    case LastFetchStatus::Success:
      return "Success";
    case LastFetchStatus::Failure:
      return "Failure";
    case LastFetchStatus::Pending:
      return "Pending";
  }
  return "?";
}

const char* ToString(FetchFailureReason reason) {
  switch (reason) {
    case FetchFailureReason::None:
      return "None";
    case FetchFailureReason::Throttled:
      return "Throttled";
    case FetchFailureReason::Error:
      return "Error";
  }
  return "?";
}

const char* ToString(TaskOutcome outcome) {
  switch (outcome) {
    case TaskOutcome::Completed:
      return "Completed";
    case TaskOutcome::Faulted:
      return "Faulted";
    case TaskOutcome::Canceled:
      return "Canceled";
  }
  return "?";
}

}  // namespace engine
