#pragma once

#include <functional>
#include <string>
#include <string_view>

// Appends JSON text to a string as it is written, with the commas between members and
// elements: for answers too large to build cheaply as a Json tree (a `state` inside a level
// holds every tower, floor and interactable). Numbers are written as a Json dump writes them;
// a non-finite number becomes null.
class JsonText {
 public:
  explicit JsonText(std::string& out) : out_(out) {}

  JsonText& Key(std::string_view name);
  JsonText& Value(double v);
  // The shortest text that reads back as the same float: engine positions are floats, and
  // their double digits are noise that makes the answer longer to send and to read.
  JsonText& Value(float v);
  JsonText& Value(int v);
  JsonText& Value(bool v);
  JsonText& Value(std::string_view v);
  JsonText& Value(const char* v) { return Value(std::string_view(v)); }
  JsonText& Null();
  JsonText& BeginObject() { return Open('{'); }
  JsonText& EndObject() { return Close('}'); }
  JsonText& BeginArray() { return Open('['); }
  JsonText& EndArray() { return Close(']'); }
  // A value already written as JSON text.
  JsonText& Raw(std::string_view json);

  // Marks the place as inside an object that already holds members (the next key gets a
  // comma), for writing on into an object begun elsewhere.
  void ContinueObject() { first_ = false; }
  // Keeps only the members of this object (the one being written at the outer depth) that
  // `keep` accepts; the others are written and then taken back. Call Finish when done.
  void KeepMembers(std::function<bool(std::string_view)> keep) { keep_ = std::move(keep); }
  void Finish();

 private:
  void Separate();
  JsonText& Open(char c);
  JsonText& Close(char c);

  void DropSkipped();

  std::string& out_;
  bool first_ = true;      // nothing written yet at this depth
  bool afterKey_ = false;  // a key was just written: its value follows without a comma
  int depth_ = 0;          // objects and arrays opened by this writer and not yet closed
  std::function<bool(std::string_view)> keep_;
  bool skipping_ = false;  // the member being written is to be taken back
  size_t skipFrom_ = 0;
  bool skipFirst_ = true;
};
