#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// One driver answer, read only as far as the caller asks: a scan of the text finds the
// top-level members, and each is parsed when first read. A client that looks at two small
// fields of a large `state` then pays for those two only.
class DriverAnswer {
 public:
  using Json = nlohmann::ordered_json;

  DriverAnswer() = default;  // no answer: every member reads as null
  explicit DriverAnswer(std::string text);

  // The text was a JSON object.
  bool valid() const { return valid_; }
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
    size_t begin = 0, end = 0;  // the value's text
    mutable std::optional<Json> value;
  };
  bool Scan();
  const Member* Find(std::string_view name) const;

  std::string text_;
  std::vector<Member> members_;
  bool valid_ = false;
};
