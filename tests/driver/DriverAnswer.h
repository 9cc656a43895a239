#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// One driver answer, read only as far as the caller asks: the text is scanned member by
// member only as far as the name looked for, and each member is parsed when first read. A
// client that looks at two small fields of a large `state` then pays for those two only, and
// a member object (a `step`'s "state") is read from where it starts, without a pass to find
// its end first.
class DriverAnswer {
 public:
  using Json = nlohmann::ordered_json;

  DriverAnswer() = default;  // no answer: every member reads as null
  explicit DriverAnswer(std::string text);

  // The text is a JSON object (its members' values are checked when read).
  bool valid() const;
  bool ok() const;
  // The member's value, or null when the answer has no such member.
  const Json& operator[](std::string_view name) const;
  // A member that is an object, read the same lazy way (an invalid answer if it is not one).
  DriverAnswer Object(std::string_view name) const;
  // Everything, parsed (null for an invalid answer).
  Json All() const;
  const std::string& text() const { return text_; }

 private:
  struct Member {
    std::string name;
    size_t begin = 0;
    mutable size_t end = std::string::npos;  // the value's text ends here, found when needed
    mutable std::optional<Json> value;
  };
  // Reads members as far as `name`; null if it is not there.
  const Member* Find(std::string_view name) const;
  // Reads one more member; false at the end of the object or at text that is not JSON.
  bool ScanNext() const;
  size_t End(const Member& m) const;

  std::string text_;
  mutable std::deque<Member> members_;  // a deque: values handed out stay put as more are read
  mutable size_t pos_ = 0;              // where the scan goes on
  mutable bool done_ = true;            // every member read (or the text found not to be an object)
  mutable bool valid_ = false;
};
