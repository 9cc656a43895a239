#include "DriverAnswer.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The index just past the string that opens at `i` (a '"'), or npos if it never closes.
size_t SkipString(const std::string& s, size_t i) {
  for (++i; i < s.size(); ++i) {
    if (s[i] == '\\')
      ++i;
    else if (s[i] == '"')
      return i + 1;
  }
  return std::string::npos;
}

// The index just past the value that starts at `i`, or npos for text that cannot be one.
// Only the nesting is followed here; a member's value is checked when it is parsed.
size_t SkipValue(const std::string& s, size_t i) {
  if (i >= s.size()) return std::string::npos;
  if (s[i] == '"') return SkipString(s, i);
  if (s[i] != '{' && s[i] != '[') {
    while (i < s.size() && s[i] != ',' && s[i] != '}' && s[i] != ']' && !IsSpace(s[i])) ++i;
    return i;
  }
  int depth = 0;
  while (i < s.size()) {
    char c = s[i];
    if (c == '"') {
      i = SkipString(s, i);
      if (i == std::string::npos) return i;
      continue;
    }
    if (c == '{' || c == '[') ++depth;
    if (c == '}' || c == ']') {
      if (--depth == 0) return i + 1;
    }
    ++i;
  }
  return std::string::npos;
}

const DriverAnswer::Json& NullJson() {
  static const DriverAnswer::Json null;
  return null;
}

}  // namespace

DriverAnswer::DriverAnswer(std::string text) : text_(std::move(text)) {
  valid_ = Scan();
  if (!valid_) members_.clear();
}

bool DriverAnswer::Scan() {
  const std::string& s = text_;
  size_t i = 0;
  auto skipSpace = [&] {
    while (i < s.size() && IsSpace(s[i])) ++i;
  };
  skipSpace();
  if (i >= s.size() || s[i] != '{') return false;
  ++i;
  skipSpace();
  if (i < s.size() && s[i] == '}') return true;
  for (;;) {
    skipSpace();
    if (i >= s.size() || s[i] != '"') return false;
    size_t keyEnd = SkipString(s, i);
    if (keyEnd == std::string::npos) return false;
    Member m;
    std::string_view key(s.data() + i + 1, keyEnd - i - 2);
    if (key.find('\\') == std::string_view::npos) {
      m.name = key;
    } else {
      Json decoded = Json::parse(s.begin() + static_cast<long>(i),
                                 s.begin() + static_cast<long>(keyEnd), nullptr, false);
      if (!decoded.is_string()) return false;
      m.name = decoded.get<std::string>();
    }
    i = keyEnd;
    skipSpace();
    if (i >= s.size() || s[i] != ':') return false;
    ++i;
    skipSpace();
    m.begin = i;
    i = SkipValue(s, i);
    if (i == std::string::npos || i == m.begin) return false;
    m.end = i;
    members_.push_back(std::move(m));
    skipSpace();
    if (i >= s.size()) return false;
    if (s[i] == '}') return true;
    if (s[i] != ',') return false;
    ++i;
  }
}

const DriverAnswer::Member* DriverAnswer::Find(std::string_view name) const {
  for (const Member& m : members_)
    if (m.name == name) return &m;
  return nullptr;
}

const DriverAnswer::Json& DriverAnswer::operator[](std::string_view name) const {
  const Member* m = Find(name);
  if (!m) return NullJson();
  if (!m->value) {
    m->value = Json::parse(text_.begin() + static_cast<long>(m->begin),
                           text_.begin() + static_cast<long>(m->end), nullptr, false);
    if (m->value->is_discarded()) m->value = Json();
  }
  return *m->value;
}

bool DriverAnswer::ok() const {
  const Json& v = (*this)["ok"];
  return v.is_boolean() && v.get<bool>();
}

DriverAnswer DriverAnswer::Object(std::string_view name) const {
  const Member* m = Find(name);
  if (!m) return DriverAnswer();
  return DriverAnswer(text_.substr(m->begin, m->end - m->begin));
}

DriverAnswer::Json DriverAnswer::All() const {
  if (!valid_) return Json();
  Json all = Json::parse(text_, nullptr, false);
  return all.is_discarded() ? Json() : all;
}
