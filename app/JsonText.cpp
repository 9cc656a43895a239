#include "app/JsonText.h"

#include <charconv>
#include <cmath>

#include <fmt/compile.h>
#include <fmt/format.h>

namespace {

// Formats into a local buffer with the format parsed at compile time: a snapshot writes
// hundreds of numbers, and parsing "{}" at run time was most of their cost.
template <class Format, class T>
void Append(std::string& out, Format format, T v) {
  char buffer[64];  // past the longest shortest-text of a double or a "{:.1f}" under 1e15
  out.append(buffer, fmt::format_to(buffer, format, v));
}

}  // namespace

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
    Append(out_, FMT_COMPILE("{:.1f}"), v);
  } else {
    Append(out_, FMT_COMPILE("{}"), v);  // shortest text that reads back the same
  }
  return *this;
}

JsonText& JsonText::Value(float v) {
  Separate();
  if (!std::isfinite(v))
    out_ += "null";
  else if (v == std::floor(v) && std::fabs(v) < 1e7f)
    Append(out_, FMT_COMPILE("{:.1f}"), v);
  else
    Append(out_, FMT_COMPILE("{}"), v);
  return *this;
}

JsonText& JsonText::Value(int v) {
  Separate();
  char buffer[16];
  out_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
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
  size_t plain = 0;  // start of the run of characters that need no escape
  for (size_t i = 0; i < v.size(); ++i) {
    auto c = static_cast<unsigned char>(v[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;  // UTF-8 passes through as it is
    out_.append(v.data() + plain, i - plain);
    plain = i + 1;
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
        Append(out_, FMT_COMPILE("\\u{:04x}"), c);
    }
  }
  out_.append(v.data() + plain, v.size() - plain);
  out_ += '"';
  return *this;
}
