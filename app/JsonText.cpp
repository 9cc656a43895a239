#include "app/JsonText.h"

#include <cmath>

#include <fmt/format.h>

void JsonText::Separate() {
  if (afterKey_)
    afterKey_ = false;
  else if (!first_)
    out_ += ',';
  first_ = false;
}

JsonText& JsonText::Open(char c) {
  Separate();
  out_ += c;
  first_ = true;
  ++depth_;
  return *this;
}

JsonText& JsonText::Close(char c) {
  out_ += c;
  first_ = false;
  afterKey_ = false;
  --depth_;
  return *this;
}

void JsonText::DropSkipped() {
  if (!skipping_) return;
  out_.resize(skipFrom_);
  first_ = skipFirst_;
  afterKey_ = false;
  skipping_ = false;
}

void JsonText::Finish() { DropSkipped(); }

JsonText& JsonText::Key(std::string_view name) {
  if (keep_ && depth_ == 0) {
    DropSkipped();
    if (!keep_(name)) {
      skipping_ = true;
      skipFrom_ = out_.size();
      skipFirst_ = first_;
    }
  }
  Value(name);
  out_ += ':';
  afterKey_ = true;
  return *this;
}

JsonText& JsonText::Value(double v) {
  Separate();
  if (!std::isfinite(v)) {
    out_ += "null";
  } else if (v == std::floor(v) && std::fabs(v) < 1e15) {
    // A whole double keeps its ".0", as a Json dump writes it.
    fmt::format_to(std::back_inserter(out_), "{:.1f}", v);
  } else {
    fmt::format_to(std::back_inserter(out_), "{}", v);  // shortest text that reads back the same
  }
  return *this;
}

JsonText& JsonText::Value(float v) {
  Separate();
  if (!std::isfinite(v))
    out_ += "null";
  else if (v == std::floor(v) && std::fabs(v) < 1e7f)
    fmt::format_to(std::back_inserter(out_), "{:.1f}", v);
  else
    fmt::format_to(std::back_inserter(out_), "{}", v);
  return *this;
}

JsonText& JsonText::Value(int v) {
  Separate();
  fmt::format_to(std::back_inserter(out_), "{}", v);
  return *this;
}

JsonText& JsonText::Value(bool v) {
  Separate();
  out_ += v ? "true" : "false";
  return *this;
}

JsonText& JsonText::Null() {
  Separate();
  out_ += "null";
  return *this;
}

JsonText& JsonText::Raw(std::string_view json) {
  Separate();
  out_ += json;
  return *this;
}

JsonText& JsonText::Value(std::string_view v) {
  Separate();
  out_ += '"';
  for (char ch : v) {
    auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out_ += "\\\"";
        break;
      case '\\':
        out_ += "\\\\";
        break;
      case '\n':
        out_ += "\\n";
        break;
      case '\r':
        out_ += "\\r";
        break;
      case '\t':
        out_ += "\\t";
        break;
      default:
        if (c < 0x20)
          fmt::format_to(std::back_inserter(out_), "\\u{:04x}", c);
        else
          out_ += ch;  // UTF-8 passes through as it is
    }
  }
  out_ += '"';
  return *this;
}
