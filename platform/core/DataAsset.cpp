/*
 * Turns a JSON file or text into a document and reads typed values out of it, throwing DataError
 * at the first thing that does not fit. Load checks and reads the bytes and passes them to Parse;
 * from there Field, Find, Elements, Members and At each step down to child readers whose longer
 * path names the spot in errors. Getters without a default need the key to be there; those with
 * one use it for a missing or null key, but a value of the wrong type still throws.
 */
#include "platform/core/DataAsset.h"

#include <cerrno>
#include <cfloat>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "platform/core/JsonDepth.h"

namespace engine {

namespace {

using Json = DataReader::Json;

// Words a value for error messages; containers are only named, so a large one cannot flood the
// text.
std::string Describe(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::string: {
      std::string text = v.dump();
      // The dump includes its quotes, so a cut string keeps the opening quote and 39 more bytes,
      // then gets a new closing quote.
      return text.size() > 42 ? text.substr(0, 40) + "…\"" : text;
    }
    default:
      return v.dump();
  }
}

std::string JoinNames(const std::vector<std::string_view>& names) {
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i) out += ", ";
    out += names[i];
  }
  return out;
}

// A line above 0 wins over the field path. Without one, field "items[2].id" in a.json gives
// "a.json: items[2].id: " and the message.
std::string Compose(const std::string& file, const std::string& field, const std::string& message,
                    int line, int column) {
  if (line > 0)
    return file + ": line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
           message;
  if (!field.empty()) return file + ": " + field + ": " + message;
  return file + ": " + message;
}

}  // namespace

// The base class is built before the members, so Compose reads the strings before they are moved
// from.
DataError::DataError(std::string file, std::string field, std::string message, int line, int column)
    : std::runtime_error(Compose(file, field, message, line, column)),
      file_(std::move(file)),
      field_(std::move(field)),
      message_(std::move(message)),
      line_(line),
      column_(column) {}

DataAsset DataAsset::Load(const std::filesystem::path& path) {
  std::string file = path.string();
  // With ec the folder check does not throw; a path that cannot be examined goes on to open, which
  // reports why.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) throw DataError(file, "", "is a folder, not a file");
  // Only a regular file (after symlinks): a device or a pipe could give bytes without end or
  // none at all. Opened without blocking so a pipe swapped in after the check cannot hang us.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    throw DataError(file, "", std::string("cannot read the file: ") + std::strerror(errno));
  // Asks about the open descriptor, not the path, so the file checked is the file read.
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw DataError(file, "", "is not a regular file");
  }
  // Spares reading a file already known to be too big.
  if (st.st_size > static_cast<off_t>(kMaxFileBytes)) {
    ::close(fd);
    throw DataError(file, "", "is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB");
  }
  std::string text;
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A signal came before any byte was read; try again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved first, because close may change errno.
      int err = errno;
      ::close(fd);
      throw DataError(file, "", std::string("cannot read the file: ") + std::strerror(err));
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
    if (text.size() > kMaxFileBytes) {  // it grew while being read
      ::close(fd);
      throw DataError(file, "", "is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB");
    }
  }
  ::close(fd);
  return Parse(text, std::move(file));
}

DataAsset DataAsset::Parse(std::string_view text, std::string file) {
  auto doc = std::make_shared<DataReader::Document>();
  doc->file = std::move(file);
  // Has to come before the parse, so that text nested too deeply never reaches the parser.
  if (!JsonDepthWithin(text)) throw DataError(doc->file, "", JsonTooDeepMessage());
  try {
    doc->root = Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    // The library's text is "[json.exception.parse_error.N] parse error at line L, column C:
    // why", with L and C just past the offending character; keep the why and point at the
    // character itself (column in characters, counting from 1).
    const char* what = e.what();
    // The whole library text stays as the message if the pattern below does not match.
    std::string message = what;
    if (const char* at = std::strstr(what, " at line ")) {
      int l = 0, c = 0, consumed = 0;
      // %n does not count in sscanf's result, so a positive consumed is what shows that the match
      // got past the colon after the column.
      if (std::sscanf(at, " at line %d, column %d: %n", &l, &c, &consumed) == 2 && consumed > 0)
        message = at + consumed;
    }
    // e.byte counts from 1, hence the step back to an index; the min keeps an error at the end of
    // the text within it.
    size_t offending = std::min(text.size(), e.byte > 0 ? static_cast<size_t>(e.byte - 1) : 0);
    int line = 1;
    int column = 1;
    for (size_t i = 0; i < offending; ++i) {
      if (text[i] == '\n') {
        line++;
        column = 1;
      } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
        column++;
      }
    }
    throw DataError(doc->file, "", message, line, column);
  } catch (const Json::exception& e) {
    throw DataError(doc->file, "", e.what());
  }
  return DataAsset(std::move(doc));
}

// A member that is null counts as absent, as in Find.
bool DataReader::Has(std::string_view key) const { return Find(key).has_value(); }

int DataReader::AsInt() const {
  int64_t v = AsInt64();
  // Tested on the wide value, since narrowing first would hide the overflow.
  if (v < INT_MIN || v > INT_MAX)
    Fail("expected an integer from -2147483648 to 2147483647, got " + Describe(*value_));
  return static_cast<int>(v);
}

int64_t DataReader::AsInt64() const {
  // The library stores non-negative integers as unsigned, so the top is tested before the cast:
  // 9223372036854775808 fits uint64_t but not int64_t.
  if (value_->is_number_unsigned()) {
    if (value_->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
      Fail("integer out of range, got " + Describe(*value_));
    return static_cast<int64_t>(value_->get<uint64_t>());
  }
  // A number written with a fraction is refused even when whole: 3.0 fails, 3 passes.
  if (!value_->is_number_integer()) Fail("expected an integer, got " + Describe(*value_));
  return value_->get<int64_t>();
}

float DataReader::AsFloat() const {
  double v = AsDouble();
  // Compared as doubles, so 1e39 fails here instead of overflowing in the cast; lost precision is
  // accepted.
  if (v > FLT_MAX || v < -FLT_MAX) Fail("number out of range, got " + Describe(*value_));
  return static_cast<float>(v);
}

double DataReader::AsDouble() const {
  // Integers pass too and are converted.
  if (!value_->is_number()) Fail("expected a number, got " + Describe(*value_));
  return value_->get<double>();
}

bool DataReader::AsBool() const {
  if (!value_->is_boolean()) Fail("expected true or false, got " + Describe(*value_));
  return value_->get<bool>();
}

std::string DataReader::AsString() const {
  if (!value_->is_string()) Fail("expected a string, got " + Describe(*value_));
  return value_->get<std::string>();
}

std::vector<DataReader> DataReader::Elements() const {
  if (!value_->is_array()) Fail("expected an array, got " + Describe(*value_));
  std::vector<DataReader> out;
  out.reserve(value_->size());
  // Indices count from 0, so the third element of "items" has the path "items[2]".
  for (size_t i = 0; i < value_->size(); ++i)
    out.push_back(Child((*value_)[i], path_ + "[" + std::to_string(i) + "]"));
  return out;
}

std::vector<std::pair<std::string, DataReader>> DataReader::Members() const {
  if (!value_->is_object()) Fail("expected an object, got " + Describe(*value_));
  std::vector<std::pair<std::string, DataReader>> out;
  // Null members are listed here, although Find treats them as missing.
  for (auto it = value_->begin(); it != value_->end(); ++it)
    out.emplace_back(it.key(), Child(it.value(), MemberPath(it.key())));
  return out;
}

// The library's own size() gives 1 for a string or a number; here such values count as 0.
size_t DataReader::size() const {
  return value_->is_array() || value_->is_object() ? value_->size() : 0;
}

// The root's path is empty, so its members get no leading dot: "a", then "a.b".
std::string DataReader::MemberPath(std::string_view key) const {
  return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
}

DataReader DataReader::Field(std::string_view key) const {
  if (!value_->is_object()) Fail("expected an object, got " + Describe(*value_));
  auto it = value_->find(key);
  // Thrown directly, because Fail would name this object's path and not the missing member's.
  if (it == value_->end()) throw DataError(doc_->file, MemberPath(key), "required but missing");
  return Child(*it, MemberPath(key));
}

std::optional<DataReader> DataReader::Find(std::string_view key) const {
  if (!value_->is_object()) Fail("expected an object, got " + Describe(*value_));
  auto it = value_->find(key);
  // Null is treated like a missing key, which is how it comes to give the default; Field returns
  // it, and the typed read then fails.
  if (it == value_->end() || it->is_null()) return std::nullopt;
  return Child(*it, MemberPath(key));
}

int DataReader::Int(std::string_view key) const { return Field(key).AsInt(); }

int DataReader::Int(std::string_view key, int defaultValue) const {
  auto v = Find(key);
  return v ? v->AsInt() : defaultValue;
}

int DataReader::IntInRange(std::string_view key, int min, int max) const {
  // Keeps the member's reader so that a range error names the member, not the object around it.
  DataReader field = Field(key);
  int v = field.AsInt();
  if (v < min || v > max)
    field.Fail("expected an integer from " + std::to_string(min) + " to " + std::to_string(max) +
               ", got " + std::to_string(v));
  return v;
}

int64_t DataReader::Int64(std::string_view key) const { return Field(key).AsInt64(); }

int64_t DataReader::Int64(std::string_view key, int64_t defaultValue) const {
  auto v = Find(key);
  return v ? v->AsInt64() : defaultValue;
}

float DataReader::Float(std::string_view key) const { return Field(key).AsFloat(); }

float DataReader::Float(std::string_view key, float defaultValue) const {
  auto v = Find(key);
  return v ? v->AsFloat() : defaultValue;
}

double DataReader::Double(std::string_view key) const { return Field(key).AsDouble(); }

double DataReader::Double(std::string_view key, double defaultValue) const {
  auto v = Find(key);
  return v ? v->AsDouble() : defaultValue;
}

bool DataReader::Bool(std::string_view key) const { return Field(key).AsBool(); }

bool DataReader::Bool(std::string_view key, bool defaultValue) const {
  auto v = Find(key);
  return v ? v->AsBool() : defaultValue;
}

std::string DataReader::String(std::string_view key) const { return Field(key).AsString(); }

std::string DataReader::String(std::string_view key, std::string_view defaultValue) const {
  auto v = Find(key);
  return v ? v->AsString() : std::string(defaultValue);
}

std::vector<DataReader> DataReader::Array(std::string_view key) const {
  return Field(key).Elements();
}

std::vector<DataReader> DataReader::ArrayOrEmpty(std::string_view key) const {
  auto v = Find(key);
  return v ? v->Elements() : std::vector<DataReader>{};
}

DataReader DataReader::Object(std::string_view key) const {
  DataReader v = Field(key);
  // Checked now, so a wrong type is reported here and not at the first read from the result.
  if (!v.IsObject()) v.Fail("expected an object, got " + Describe(v.json()));
  return v;
}

DataReader DataReader::At(size_t index) const {
  if (!value_->is_array()) Fail("expected an array, got " + Describe(*value_));
  std::string path = path_ + "[" + std::to_string(index) + "]";
  // Index 5 of a three-element "items" reports "items[5]: required but missing (3 elements)".
  if (index >= value_->size())
    throw DataError(doc_->file, path,
                    "required but missing (" + std::to_string(value_->size()) + " elements)");
  return Child((*value_)[index], std::move(path));
}

// Throws on every call, which the type checks rely on: the code after them uses the value without
// testing it again.
void DataReader::Fail(const std::string& message) const {
  throw DataError(doc_->file, path_, message);
}

// Returns the position in names, so the order of that list is part of the caller's contract.
// Matching is exact, including case, and the first of equal names wins.
int DataReader::EnumIndex(const std::vector<std::string_view>& names) const {
  if (!value_->is_string())
    Fail("expected one of " + JoinNames(names) + ", got " + Describe(*value_));
  const std::string& text = value_->get_ref<const std::string&>();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == text) return static_cast<int>(i);
  Fail("unknown name " + Describe(*value_) + ", expected one of " + JoinNames(names));
}

}  // namespace engine
