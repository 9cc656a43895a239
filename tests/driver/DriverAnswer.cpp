/*
 * Reads a JSON object lazily, straight from its text. A lookup first searches the members already
 * scanned, then scans on until the name turns up or the object ends; a member's value is parsed at
 * its first read and kept. The scan state is mutable, so const calls move it forward, and two
 * threads must not share one answer without a lock. Scanning checks the outer structure, while the
 * inside of a value is judged by the JSON parser.
 */
#include "DriverAnswer.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The index just past the string that opens at `i` (a '"'), or npos if it never closes.
size_t SkipString(const std::string& s, size_t i) {
  for (++i; i < s.size(); ++i) {
    // The character after a backslash is stepped over, so in "a\"b" the middle quote does not end
    // the string.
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
  // A number or literal runs to the next delimiter. With nothing there, as in {"a":}, the index
  // comes back unchanged, which ScanNext takes as a missing value.
  if (s[i] != '{' && s[i] != '[') {
    while (i < s.size() && s[i] != ',' && s[i] != '}' && s[i] != ']' && !IsSpace(s[i])) ++i;
    return i;
  }
  // Strings are skipped whole, so brackets inside them do not count: ["}"] ends at its last
  // character.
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
  // Static, because operator[] hands out a reference that must outlive the call.
  static const DriverAnswer::Json null;
  return null;
}

}  // namespace

DriverAnswer::DriverAnswer(std::string text) : text_(std::move(text)) {
  size_t i = 0;
  while (i < text_.size() && IsSpace(text_[i])) ++i;
  if (i < text_.size() && text_[i] == '{') {
    pos_ = i + 1;
    done_ = false;
    valid_ = true;
  }
}

size_t DriverAnswer::End(const Member& m) const {
  if (m.end == std::string::npos) m.end = SkipValue(text_, m.begin);
  return m.end;
}

bool DriverAnswer::ScanNext() const {
  if (done_) return false;
  const std::string& s = text_;
  size_t i = pos_;
  auto fail = [&] {
    done_ = true;  // the members read so far stay: values handed out must not go away
    valid_ = false;
    return false;
  };
  auto skipSpace = [&] {
    while (i < s.size() && IsSpace(s[i])) ++i;
  };
  // The end of the previous member is looked for only now that another is wanted, so finding a
  // large last member costs no pass over its text.
  if (!members_.empty()) {
    i = End(members_.back());
    if (i == std::string::npos || i == members_.back().begin) return fail();
    skipSpace();
    if (i < s.size() && s[i] == '}') {
      done_ = true;
      return false;
    }
    if (i >= s.size() || s[i] != ',') return fail();
    ++i;
  } else {
    skipSpace();
    if (i < s.size() && s[i] == '}') {
      done_ = true;
      return false;
    }
  }
  skipSpace();
  if (i >= s.size() || s[i] != '"') return fail();
  size_t keyEnd = SkipString(s, i);
  if (keyEnd == std::string::npos) return fail();
  Member m;
  // `i` is at the opening quote and keyEnd just past the closing one, hence the 2: for "ok" at 1,
  // keyEnd is 5 and the length 2.
  std::string_view key(s.data() + i + 1, keyEnd - i - 2);
  if (key.find('\\') == std::string_view::npos) {
    m.name = key;
  } else {
    Json decoded = Json::parse(s.begin() + static_cast<long>(i),
                               s.begin() + static_cast<long>(keyEnd), nullptr, false);
    if (!decoded.is_string()) return fail();
    m.name = decoded.get<std::string>();
  }
  i = keyEnd;
  skipSpace();
  if (i >= s.size() || s[i] != ':') return fail();
  ++i;
  skipSpace();
  if (i >= s.size()) return fail();
  m.begin = i;
  members_.push_back(std::move(m));
  pos_ = i;
  return true;
}

// With duplicate names the first one wins. The pointer stays good while later members are appended
// to the deque.
const DriverAnswer::Member* DriverAnswer::Find(std::string_view name) const {
  for (const Member& m : members_)
    if (m.name == name) return &m;
  while (ScanNext())
    if (members_.back().name == name) return &members_.back();
  return nullptr;
}

bool DriverAnswer::valid() const {
  // Scans to the end, since a fault in the last member also makes the answer invalid.
  while (ScanNext()) {
  }
  return valid_;
}

const DriverAnswer::Json& DriverAnswer::operator[](std::string_view name) const {
  const Member* m = Find(name);
  if (!m) return NullJson();
  if (!m->value) {
    size_t end = End(*m);
    m->value = end == std::string::npos
                   ? Json()
                   : Json::parse(text_.begin() + static_cast<long>(m->begin),
                                 text_.begin() + static_cast<long>(end), nullptr, false);
    // Text that does not parse is kept as null, so it is not parsed again at the next read.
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
  // Indexing is in range: ScanNext refuses a member with no text after its colon.
  if (!m || text_[m->begin] != '{') return DriverAnswer();
  // From where the object starts: its own scan finds its end, and what follows is not read.
  return DriverAnswer(text_.substr(m->begin));
}

DriverAnswer::Json DriverAnswer::All() const {
  // Unlike the scan, which stops at the closing brace, this parse also rejects stray text after
  // the object.
  Json all = Json::parse(text_, nullptr, false);
  return all.is_discarded() || !all.is_object() ? Json() : all;
}
