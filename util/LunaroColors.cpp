/*
 * Holds a fixed table of named colours and does the arithmetic for drawing, blending and
 * converting colours. Colours are looked up in a map built once from the table, while names are
 * read from the table itself, so both use the row position as their index. Colorize works out a
 * full-strength result for the chosen mode and then moves the original towards it; its Tint mode
 * passes through RGBToHSV and HSVToRGB.
 */
#include "util/LunaroColors.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/Random.h"

namespace {

// One table row, with channels from 0 to 255. The name points at a string literal, which is why
// NameAt can return a view of it without copying.
struct Named {
  const char* name;
  int r, g, b;
};

// A row's position is its index, so inserting, removing or reordering rows changes the colour that
// later indices stand for. Some colours occur under two names, such as Aqua and Cyan, and those
// rows keep separate indices.
constexpr Named kPalette[] = {
    {"AliceBlue", 240, 248, 255},
    {"AntiqueWhite", 250, 235, 215},
    {"Aqua", 0, 255, 255},
    {"Aquamarine", 127, 255, 212},
    {"Azure", 240, 255, 255},
    {"Beige", 245, 245, 220},
    {"Bisque", 255, 228, 196},
    {"Black", 0, 0, 0},
    {"BlanchedAlmond", 255, 235, 205},
    {"Blue", 0, 0, 255},
    {"BlueViolet", 138, 43, 226},
    {"Brown", 165, 42, 42},
    {"BurlyWood", 222, 184, 135},
    {"CadetBlue", 95, 158, 160},
    {"Chartreuse", 127, 255, 0},
    {"Chocolate", 210, 105, 30},
    {"Coral", 255, 127, 80},
    {"CornflowerBlue", 100, 149, 237},
    {"Cornsilk", 255, 248, 220},
    {"Crimson", 220, 20, 60},
    {"Cyan", 0, 255, 255},
    {"DarkBlue", 0, 0, 139},
    {"DarkCyan", 0, 139, 139},
    {"DarkGoldenrod", 184, 134, 11},
    {"DarkGray", 169, 169, 169},
    {"DarkGreen", 0, 100, 0},
    {"DarkKhaki", 189, 183, 107},
    {"DarkMagenta", 139, 0, 139},
    {"DarkOliveGreen", 85, 107, 47},
    {"DarkOrange", 255, 140, 0},
    {"DarkOrchid", 153, 50, 204},
    {"DarkRed", 139, 0, 0},
    {"DarkSalmon", 233, 150, 122},
    {"DarkSeaGreen", 143, 188, 143},
    {"DarkSlateBlue", 72, 61, 139},
    {"DarkSlateGray", 47, 79, 79},
    {"DarkTurquoise", 0, 206, 209},
    {"DarkViolet", 148, 0, 211},
    {"DeepPink", 255, 20, 147},
    {"DeepSkyBlue", 0, 191, 255},
    {"DimGray", 105, 105, 105},
    {"DodgerBlue", 30, 144, 255},
    {"Firebrick", 178, 34, 34},
    {"FloralWhite", 255, 250, 240},
    {"ForestGreen", 34, 139, 34},
    {"Fuchsia", 255, 0, 255},
    {"Gainsboro", 220, 220, 220},
    {"GhostWhite", 248, 248, 255},
    {"Gold", 255, 215, 0},
    {"Goldenrod", 218, 165, 32},
    {"Gray", 128, 128, 128},
    {"Green", 0, 128, 0},
    {"GreenYellow", 173, 255, 47},
    {"Honeydew", 240, 255, 240},
    {"HotPink", 255, 105, 180},
    {"IndianRed", 205, 92, 92},
    {"Indigo", 75, 0, 130},
    {"Ivory", 255, 255, 240},
    {"Khaki", 240, 230, 140},
    {"Lavender", 230, 230, 250},
    {"LavenderBlush", 255, 240, 245},
    {"LawnGreen", 124, 252, 0},
    {"LemonChiffon", 255, 250, 205},
    {"LightBlue", 173, 216, 230},
    {"LightCoral", 240, 128, 128},
    {"LightCyan", 224, 255, 255},
    {"LightGoldenrodYellow", 250, 250, 210},
    {"LightGray", 211, 211, 211},
    {"LightGreen", 144, 238, 144},
    {"LightPink", 255, 182, 193},
    {"LightSalmon", 255, 160, 122},
    {"LightSeaGreen", 32, 178, 170},
    {"LightSkyBlue", 135, 206, 250},
    {"LightSlateGray", 119, 136, 153},
    {"LightSteelBlue", 176, 196, 222},
    {"LightYellow", 255, 255, 224},
    {"Lime", 0, 255, 0},
    {"LimeGreen", 50, 205, 50},
    {"Linen", 250, 240, 230},
    {"Magenta", 255, 0, 255},
    {"Maroon", 128, 0, 0},
    {"MediumAquamarine", 102, 205, 170},
    {"MediumBlue", 0, 0, 205},
    {"MediumOrchid", 186, 85, 211},
    {"MediumPurple", 147, 112, 219},
    {"MediumSeaGreen", 60, 179, 113},
    {"MediumSlateBlue", 123, 104, 238},
    {"MediumSpringGreen", 0, 250, 154},
    {"MediumTurquoise", 72, 209, 204},
    {"MediumVioletRed", 199, 21, 133},
    {"MidnightBlue", 25, 25, 112},
    {"MintCream", 245, 255, 250},
    {"MistyRose", 255, 228, 225},
    {"Moccasin", 255, 228, 181},
    {"NavajoWhite", 255, 222, 173},
    {"Navy", 0, 0, 128},
    {"OldLace", 253, 245, 230},
    {"Olive", 128, 128, 0},
    {"OliveDrab", 107, 142, 35},
    {"Orange", 255, 165, 0},
    {"OrangeRed", 255, 69, 0},
    {"Orchid", 218, 112, 214},
    {"PaleGoldenrod", 238, 232, 170},
    {"PaleGreen", 152, 251, 152},
    {"PaleTurquoise", 175, 238, 238},
    {"PaleVioletRed", 219, 112, 147},
    {"PapayaWhip", 255, 239, 213},
    {"PeachPuff", 255, 218, 185},
    {"Peru", 205, 133, 63},
    {"Pink", 255, 192, 203},
    {"Plum", 221, 160, 221},
    {"PowderBlue", 176, 224, 230},
    {"Purple", 128, 0, 128},
    {"Red", 255, 0, 0},
    {"RosyBrown", 188, 143, 143},
    {"RoyalBlue", 65, 105, 225},
    {"SaddleBrown", 139, 69, 19},
    {"Salmon", 250, 128, 114},
    {"SandyBrown", 244, 164, 96},
    {"SeaGreen", 46, 139, 87},
    {"SeaShell", 255, 245, 238},
    {"Sienna", 160, 82, 45},
    {"Silver", 192, 192, 192},
    {"SkyBlue", 135, 206, 235},
    {"SlateBlue", 106, 90, 205},
    {"SlateGray", 112, 128, 144},
    {"Snow", 255, 250, 250},
    {"SpringGreen", 0, 255, 127},
    {"SteelBlue", 70, 130, 180},
    {"Tan", 210, 180, 140},
    {"Teal", 0, 128, 128},
    {"Thistle", 216, 191, 216},
    {"Tomato", 255, 99, 71},
    {"Turquoise", 64, 224, 208},
    {"Violet", 238, 130, 238},
    {"Wheat", 245, 222, 179},
    {"White", 255, 255, 255},
    {"WhiteSmoke", 245, 245, 245},
    {"Yellow", 255, 255, 0},
    {"YellowGreen", 154, 205, 50},
    {"ReunoYellow", 255, 196, 0},
    {"BestRed", 255, 24, 0},
};

// Built on first use, index to colour.
const std::map<int, glm::vec4>& Dictionary() {
  // A function-local static is initialised once, even when several threads arrive together, so the
  // returned reference stays valid for later callers.
  static const std::map<int, glm::vec4> colours = [] {
    std::map<int, glm::vec4> out;
    int i = 0;
    // Rows are numbered from 0 in table order: AliceBlue is 0, AntiqueWhite 1. Dividing by 255.0f
    // keeps the fraction, so DarkOrange's green of 140 becomes about 0.549.
    for (const Named& n : kPalette)
      out.emplace(i++, glm::vec4(n.r / 255.0f, n.g / 255.0f, n.b / 255.0f, 1.0f));
    return out;
  }();
  return colours;
}

}  // namespace

int LunaroColors::Count() { return static_cast<int>(Dictionary().size()); }

// An index outside the table gives opaque white, which can't be told apart from the White row;
// check against Count when that matters.
glm::vec4 LunaroColors::GetColorAt(int index) {
  auto& colours = Dictionary();
  auto it = colours.find(index);
  return it == colours.end() ? glm::vec4(1.0f) : it->second;
}

// Unlike GetColorAt, an index outside the table yields an empty view. The size is cast to int so
// that the comparison stays signed.
std::string_view LunaroColors::NameAt(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(kPalette))) return {};
  return kPalette[index].name;
}

// The upper bound is not drawn, so the last possible index is kNamedCount - 1.
glm::vec4 LunaroColors::RandomColor() { return GetColorAt(engine::Random::Range(0, kNamedCount)); }

// Draws the four channels independently, alpha included, each between the same channel of min and
// max.
glm::vec4 LunaroColors::RandomColor(glm::vec4 color, glm::vec4 min, glm::vec4 max) {
  glm::vec4 out;
  for (int c = 0; c < 4; ++c) out[c] = engine::Random::Range(min[c], max[c]);
  return out;
}

// A lerpAmount of 0 returns the original and 1 the full result of the mode. Channels are not
// clipped here, so a caller that needs them within 0 to 1 must clamp them.
glm::vec4 LunaroColors::Colorize(glm::vec4 originalColor, glm::vec4 targetColor,
                                 ColoringMode coloringMode, float lerpAmount) {
  glm::vec4 result(1.0f);
  switch (coloringMode) {
    case ColoringMode::Tint: {
      // Hue and saturation come from the target, while the two brightness values are multiplied,
      // which keeps the original's shading: 0.5 under a target of 0.8 becomes 0.4.
      glm::vec3 original = RGBToHSV(glm::vec3(originalColor));
      glm::vec3 target = RGBToHSV(glm::vec3(targetColor));
      result = glm::vec4(HSVToRGB({target.x, target.y, original.z * target.z}),
                         originalColor.a * targetColor.a);
      break;
    }
    case ColoringMode::Multiply:
      // Works on all four channels, so a half-transparent target also halves the alpha.
      result = originalColor * targetColor;
      break;
    case ColoringMode::Replace:
      result = targetColor;
      break;
    case ColoringMode::ReplaceKeepAlpha:
      result = glm::vec4(glm::vec3(targetColor), originalColor.a);
      break;
    case ColoringMode::Add:
      // Alpha is summed as well, and sums may pass 1: 0.7 plus 0.6 gives 1.3.
      result = originalColor + targetColor;
      break;
  }
  // Clamping stops the blend from overshooting either end. With an original of 0.2, a result of
  // 0.8 and t at 0.5, a channel lands on 0.5.
  float t = std::clamp(lerpAmount, 0.0f, 1.0f);
  return originalColor + (result - originalColor) * t;
}

// Returns hue as a fraction of a full turn, then saturation, then the largest channel as value.
// For (0, 0.5, 1) blue is largest, so hue is (4 - 0.5) / 6, about 0.583, with saturation and value
// both 1.
glm::vec3 LunaroColors::RGBToHSV(glm::vec3 rgb) {
  float max = std::max({rgb.r, rgb.g, rgb.b});
  float min = std::min({rgb.r, rgb.g, rgb.b});
  float delta = max - min;
  float h = 0.0f;
  // Greys have no spread between channels; their hue stays 0 and the division by delta is skipped.
  if (delta > 0.0f) {
    if (max == rgb.r)
      h = (rgb.g - rgb.b) / delta;
    else if (max == rgb.g)
      h = 2.0f + (rgb.b - rgb.r) / delta;
    else
      h = 4.0f + (rgb.r - rgb.g) / delta;
    h /= 6.0f;
    // Only the red branch can go below zero: (1, 0, 0.5) gives -0.5 / 6, about -0.083, which wraps
    // to about 0.917.
    if (h < 0.0f) h += 1.0f;
  }
  // Black has a largest channel of 0, so its saturation is set to 0 instead of dividing by it.
  float s = max > 0.0f ? delta / max : 0.0f;
  return {h, s, max};
}

glm::vec3 LunaroColors::HSVToRGB(glm::vec3 hsv) {
  // Subtracting the floor wraps the hue into one turn, so 1.25 and -0.75 both read as 0.25.
  float h = hsv.x - std::floor(hsv.x), s = hsv.y, v = hsv.z;
  if (s <= 0.0f) return glm::vec3(v);
  float sector = h * 6.0f;
  // A tiny negative hue can round up to exactly 1 after wrapping, giving sector 6; the remainder
  // brings it back to sector 0, which is red.
  int i = static_cast<int>(std::floor(sector)) % 6;
  float f = sector - std::floor(sector);
  // p is the weakest channel, q falls across the sector and t rises. With v and s at 1 and f at
  // 0.25 they are 0, 0.75 and 0.25.
  float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
  // The strongest channel takes v. The earlier example (0, 0.5, 1) returns through sector 3 with f
  // at 0.5 as {p, q, v}, which is the same colour again.
  switch (i) {
    case 0:
      return {v, t, p};
    case 1:
      return {q, v, p};
    case 2:
      return {p, v, t};
    case 3:
      return {p, q, v};
    case 4:
      return {t, p, v};
    default:
      return {v, p, q};
  }
}
