/*
 * Splits a tagged string into runs of one colour and weight. The parser makes one pass, gathering
 * plain characters in a pending buffer and tracking style in a colour stack and two counters. Each
 * accepted tag flushes the buffer before it changes the style, so earlier text keeps the style it
 * was read under. A colour value that can't be resolved makes its tag plain text.
 */
#include "platform/ui/Text.h"

#include <cctype>
#include <optional>
#include <utility>

namespace engine {

namespace {

// Names match in lower case only, while hex digits may be either case. `alpha` applies to names
// and six-digit values; eight digits carry their own.
std::optional<glm::vec4> ParseColor(const std::string& v, float alpha) {
  static const std::pair<const char*, uint32_t> kNames[] = {
      {"aqua", 0x00ffffff},      {"black", 0x000000ff},  {"blue", 0x0000ffff},
      {"brown", 0xa52a2aff},     {"cyan", 0x00ffffff},   {"darkblue", 0x0000a0ff},
      {"fuchsia", 0xff00ffff},   {"green", 0x008000ff},  {"grey", 0x808080ff},
      {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},   {"magenta", 0xff00ffff},
      {"maroon", 0x800000ff},    {"navy", 0x000080ff},   {"olive", 0x808000ff},
      {"orange", 0xffa500ff},    {"purple", 0x800080ff}, {"red", 0xff0000ff},
      {"silver", 0xc0c0c0ff},    {"teal", 0x008080ff},   {"white", 0xffffffff},
      {"yellow", 0xffff00ff}};
  auto unpack = [](uint32_t rgba) {
    return glm::vec4((rgba >> 24 & 0xff) / 255.0f, (rgba >> 16 & 0xff) / 255.0f,
                     (rgba >> 8 & 0xff) / 255.0f, (rgba & 0xff) / 255.0f);
  };
  if (!v.empty() && v[0] == '#') {
    std::string hex = v.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    for (char ch : hex)
      if (!std::isxdigit(static_cast<unsigned char>(ch))) return std::nullopt;
    // Cannot throw: only hex digits get here, and at most eight of them fit 32 bits.
    uint32_t n = static_cast<uint32_t>(std::stoul(hex, nullptr, 16));
    if (hex.size() == 6) {
      glm::vec4 c = unpack(n << 8 | 0xff);
      c.a = alpha;
      return c;
    }
    return unpack(n);
  }
  for (auto& [name, rgba] : kNames)
    if (v == name) {
      glm::vec4 c = unpack(rgba);
      c.a = alpha;
      return c;
    }
  return std::nullopt;
}

}  // namespace

std::vector<Text::Run> Text::ParseRichText(const std::string& text, glm::vec4 base) {
  std::vector<Run> runs;
  std::vector<glm::vec4> colors{base};
  // Counters rather than flags, so in "<b><b>x</b>y</b>" the y is still bold.
  int bold = 0, italic = 0;
  std::string pending;
  // Neighbours of equal style are merged: "a<b></b>c" gives the single run "ac".
  auto flush = [&] {
    if (pending.empty()) return;
    Run r{pending, colors.back(), bold > 0, italic > 0};
    if (!runs.empty() && runs.back().color == r.color && runs.back().bold == r.bold &&
        runs.back().italic == r.italic)
      runs.back().text += pending;
    else
      runs.push_back(std::move(r));
    pending.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      size_t close = text.find('>', i);
      if (close != std::string::npos) {
        std::string tag = text.substr(i + 1, close - i - 1);
        bool handled = true;
        if (tag == "b" || tag == "i") {
          flush();
          (tag == "b" ? bold : italic)++;
        } else if ((tag == "/b" && bold > 0) || (tag == "/i" && italic > 0)) {
          flush();
          (tag == "/b" ? bold : italic)--;
        } else if (tag.rfind("color=", 0) == 0) {
          std::string value = tag.substr(6);
          if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
          if (auto c = ParseColor(value, base.a)) {
            flush();
            colors.push_back(*c);
          } else {
            handled = false;
          }
        } else if (tag == "/color" && colors.size() > 1) {
          // `base` at the bottom is never popped, so colors.back() stays valid.
          flush();
          colors.pop_back();
        } else {
          handled = false;
        }
        if (handled) {
          i = close + 1;
          continue;
        }
      }
    }
    // Only the '<' of a rejected tag is consumed here, so "<x<b>" still finds the <b>.
    pending += text[i++];
  }
  flush();
  return runs;
}

}  // namespace engine
