#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Bad data in a data asset: the file, the field path inside it ("towers[1].floors[0][2].power",
// empty for the whole file) and what is wrong. Syntax errors also carry the line and column.
// what() reads "data/levels/004.json: towers[1].floors[0][2].power: expected an integer, got …".
class DataError : public std::runtime_error {
 public:
  DataError(std::string file, std::string field, std::string message, int line = 0, int column = 0);
  const std::string& file() const { return file_; }
  const std::string& field() const { return field_; }
  const std::string& message() const { return message_; }
  int line() const { return line_; }      // 0 unless a syntax error
  int column() const { return column_; }  // 0 unless a syntax error

 private:
  std::string file_;
  std::string field_;
  std::string message_;
  int line_;
  int column_;
};

// One name of an enumeration as data writes it: {"ADD", MathOperator::ADD}.
template <class E>
struct EnumName {
  std::string_view name;
  E value;
};

// A typed view of one JSON value of a data asset, knowing where it sits, so every error names
// the file and the field. Keyed getters read a member of an object: the one-argument forms
// require it, the forms with a default accept it missing or null. Readers keep the asset's
// document alive.
class DataReader {
 public:
  using Json = nlohmann::ordered_json;

  const std::string& file() const { return doc_->file; }
  const std::string& path() const { return path_; }
  const Json& json() const { return *value_; }

  bool IsNull() const { return value_->is_null(); }
  bool IsObject() const { return value_->is_object(); }
  bool IsArray() const { return value_->is_array(); }
  // A member present and not null.
  bool Has(std::string_view key) const;

  // The value itself.
  int AsInt() const;
  int64_t AsInt64() const;
  float AsFloat() const;
  double AsDouble() const;
  bool AsBool() const;
  std::string AsString() const;
  template <class Names>
  auto AsEnum(const Names& names) const -> decltype(std::begin(names)->value);
  std::vector<DataReader> Elements() const;                         // of an array
  std::vector<std::pair<std::string, DataReader>> Members() const;  // of an object, in order
  size_t size() const;  // elements of an array or members of an object

  // Members of an object.
  DataReader Field(std::string_view key) const;                // required, any type
  std::optional<DataReader> Find(std::string_view key) const;  // missing or null → none
  int Int(std::string_view key) const;
  int Int(std::string_view key, int defaultValue) const;
  int IntInRange(std::string_view key, int min, int max) const;
  int64_t Int64(std::string_view key) const;
  int64_t Int64(std::string_view key, int64_t defaultValue) const;
  float Float(std::string_view key) const;
  float Float(std::string_view key, float defaultValue) const;
  double Double(std::string_view key) const;
  double Double(std::string_view key, double defaultValue) const;
  bool Bool(std::string_view key) const;
  bool Bool(std::string_view key, bool defaultValue) const;
  std::string String(std::string_view key) const;
  std::string String(std::string_view key, std::string_view defaultValue) const;
  template <class Names>
  auto Enum(std::string_view key, const Names& names) const -> decltype(std::begin(names)->value);
  template <class Names, class E>
  E Enum(std::string_view key, const Names& names, E defaultValue) const;
  std::vector<DataReader> Array(std::string_view key) const;         // required
  std::vector<DataReader> ArrayOrEmpty(std::string_view key) const;  // missing or null → empty
  DataReader Object(std::string_view key) const;                     // required

  // Elements of an array.
  DataReader At(size_t index) const;

  // Throws a DataError at this value's path.
  [[noreturn]] void Fail(const std::string& message) const;

 private:
  friend class DataAsset;
  struct Document {
    std::string file;
    Json root;
  };
  DataReader(std::shared_ptr<const Document> doc, const Json* value, std::string path)
      : doc_(std::move(doc)), value_(value), path_(std::move(path)) {}
  DataReader Child(const Json& value, std::string path) const {
    return {doc_, &value, std::move(path)};
  }
  std::string MemberPath(std::string_view key) const;
  int EnumIndex(const std::vector<std::string_view>& names) const;

  std::shared_ptr<const Document> doc_;
  const Json* value_;
  std::string path_;
};

// A JSON data asset read from a file (or text), kept with its member order.
class DataAsset {
 public:
  // Larger files are refused unread: no data file of ours comes near it.
  static constexpr size_t kMaxFileBytes = 4u << 20;

  // Throws DataError naming the file when it cannot be read, is not a regular file, is larger
  // than kMaxFileBytes, is not valid JSON or nests deeper than kMaxJsonDepth.
  static DataAsset Load(const std::filesystem::path& path);
  // `file` is the name used in errors.
  static DataAsset Parse(std::string_view text, std::string file);

  DataReader root() const { return {doc_, &doc_->root, ""}; }
  const std::string& file() const { return doc_->file; }

 private:
  explicit DataAsset(std::shared_ptr<const DataReader::Document> doc) : doc_(std::move(doc)) {}
  std::shared_ptr<const DataReader::Document> doc_;
};

template <class Names>
auto DataReader::AsEnum(const Names& names) const -> decltype(std::begin(names)->value) {
  std::vector<std::string_view> list;
  for (const auto& n : names) list.push_back(n.name);
  int index = EnumIndex(list);
  return std::next(std::begin(names), index)->value;
}

template <class Names>
auto DataReader::Enum(std::string_view key, const Names& names) const
    -> decltype(std::begin(names)->value) {
  return Field(key).AsEnum(names);
}

template <class Names, class E>
E DataReader::Enum(std::string_view key, const Names& names, E defaultValue) const {
  std::optional<DataReader> v = Find(key);
  return v ? v->AsEnum(names) : defaultValue;
}

}  // namespace engine
