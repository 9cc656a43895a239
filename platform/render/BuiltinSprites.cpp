/*
 * Draws the built-in interface sprites in code, from boxes, circles, segments, rings, arcs and
 * polygons. RegisterBuiltinSprites pairs sprite names with painters and hands them to
 * SpriteLibrary::Register through Frame, Icon or Plain, which differ in the size and border they
 * set. A painter receives a SpriteCanvas and adds its shapes back to front, so the order of its
 * calls decides what covers what. Coordinates are in the units of the definition's size with y
 * growing downwards, so an angle of -π/2 points up.
 */
#include <cmath>
#include <numbers>

#include "platform/render/ColorMath.h"
#include "platform/render/Palette.h"
#include "platform/render/SpriteCanvas.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteNames.h"

namespace engine {

namespace {

using S = SpriteShape;
using glm::vec2;
using glm::vec4;
namespace pal = palette;
constexpr float kPi = std::numbers::pi_v<float>;
// Fills the second colour slot of a SpritePaint where one colour is enough. Real colours lie in
// [0, 1], so -1 cannot be mistaken for one.
const vec4 kNone{-1.0f};

// The angle is in radians from the +x axis. With y pointing down it grows clockwise on the sprite,
// so π/2 lies below `c`.
vec2 Polar(vec2 c, float r, float a) { return c + vec2(std::cos(a), std::sin(a)) * r; }

// Walks 2n corners clockwise from the top, even ones on the outer radius and odd ones on the
// inner. With n = 5 the step is 36°. The icon star, centred at y = 68 with outer radius 56, has
// its top tip at y = 12 and its lower tips near y = 113, which is why its centre sits below the
// canvas middle at 64.
std::vector<vec2> StarPoints(vec2 c, float outer, float inner, int n) {
  std::vector<vec2> pts;
  for (int i = 0; i < 2 * n; ++i)
    pts.push_back(Polar(c, i % 2 ? inner : outer, -kPi / 2 + i * kPi / n));
  return pts;
}

// Samples a closed parametric curve at 64 even steps; t stops short of 2π, so the first point is
// not repeated. `size` is slightly more than the half width: 52 gives 16 × 52 / 17, about 49 units
// to each side.
std::vector<vec2> HeartPoints(vec2 c, float size) {
  std::vector<vec2> pts;
  for (int i = 0; i < 64; ++i) {
    float t = 2 * kPi * i / 64;
    // The sine is negative for half of the steps. std::pow accepts a negative base only with a
    // whole exponent, so anything other than a whole number here would yield NaN.
    float x = 16 * std::pow(std::sin(t), 3.0f);
    // Runs from about 12 at the lobes to -17 at the tip, with up positive. Negating it for the
    // canvas and subtracting 2.5 below centres the heart on `c`, about 14.5 curve units each way.
    float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    pts.push_back(c + vec2(x, -y - 2.5f) * (size / 17.0f));  // the curve spans 32 × 29 units
  }
  return pts;
}

// Builds the panels (no lip) and the buttons (lip). The outer box starts 10 units in from the
// side, so with the radius of 30 its corners end at x = 40, inside the 48-unit border; a larger
// radius or inset has to keep to that limit.
void Frame(const std::string& name, vec4 face, float radius, bool lip) {
  SpriteDefinition d;
  d.size = {128, 128};
  d.border = {48, 48, 48, 48};
  // The values are captured by copy, so the painter kept in the definition holds no reference to
  // Frame's parameters after it returns.
  d.paint = [face, radius, lip](SpriteCanvas& c) {
    const vec2 mn(10, 8), mx(118, lip ? 112 : 116);
    c.Add(S::Box(mn, mx, radius), SpritePaint{pal::kShadow, kNone, 2, {0, 7}, 5});
    // Uses the same box as the face added next, so only what reaches beyond that box stays visible
    // as an outline.
    c.Add(S::Box(mn, mx, radius), SpritePaint{c.ink, kNone, 5});
    if (lip) {
      // The darker box fills the full height and the face above it ends 10 units sooner, which
      // leaves a dark strip along the bottom edge.
      c.Add(S::Box(mn, mx, radius), color::Darker(face, 0.3f));
      c.Add(S::Box(mn, mx - vec2(0, 10), radius),
            SpritePaint{color::Lighter(face, 0.18f), color::Darker(face, 0.05f)});
      // The highlight runs from (24, 16) to (104, 26); its radius of 5 is half of its height, so
      // the ends are round.
      c.Add(S::Box(mn + vec2(14, 8), vec2(mx.x - 14, mn.y + 18), 5),
            color::WithAlpha(pal::kWhite, 0.35f));
    } else {
      c.Add(S::Box(mn, mx, radius), SpritePaint{face, color::Darker(face, 0.06f)});
      // An edge-coloured box inset by 7 and a face-coloured one inset by 12 leave a 5-unit line
      // between them. Their radii shrink with the inset, to 24 and 21 for a radius of 30, so the
      // line follows the corners. A radius below 9 would turn the inner one negative.
      c.Add(S::Box(mn + vec2(7), mx - vec2(7), radius - 6),
            SpritePaint{color::WithAlpha(pal::kPanelEdge, 0.9f), kNone});
      c.Add(S::Box(mn + vec2(12), mx - vec2(12), radius - 9), face);
    }
  };
  SpriteLibrary::Register(name, d);
}

// Square 128 × 128 sprites that leave the definition's border at its default, for pictures drawn
// whole.
void Icon(const std::string& name, std::function<void(SpriteCanvas&)> paint) {
  SpriteDefinition d;
  d.size = {128, 128};
  d.paint = std::move(paint);
  SpriteLibrary::Register(name, d);
}

// For sprites that need their own size or border; it adds no outline or shadow, so the painter
// supplies the whole look.
void Plain(const std::string& name, vec2 size, glm::vec4 border,
           std::function<void(SpriteCanvas&)> paint) {
  SpriteDefinition d;
  d.size = size;
  d.border = border;
  d.paint = std::move(paint);
  SpriteLibrary::Register(name, d);
}

// Takes the colour as a parameter so that the collected and the empty key share one outline and
// can replace each other in place.
void Key(SpriteCanvas& c, vec4 col) {
  c.InkedGroup({{S::Ring({38, 64}, 20, 16), col},
                {S::Segment({56, 64}, {112, 64}, 16), col},
                {S::Box({88, 64}, {100, 90}, 3), col},
                {S::Box({104, 64}, {114, 84}, 3), col}});
  c.Add(S::Segment({62, 59}, {104, 59}, 4), color::WithAlpha(pal::kWhite, 0.45f));
}

// The flat right edge at x = 70 spans y = 22 to 106, with its middle at 64. The sound waves are
// centred on that point, so moving the speaker means moving them as well.
void Speaker(SpriteCanvas& c) {
  c.InkedGroup(
      {{S::Polygon({{18, 48}, {42, 48}, {70, 22}, {70, 106}, {42, 80}, {18, 80}}), pal::kWhite}});
}

// Strikes out whatever is already on the canvas, from bottom left to top right, so it has to be
// called after the icon's own shapes.
void Slash(SpriteCanvas& c) {
  c.Add(S::Segment({22, 106}, {106, 22}, 14), SpritePaint{c.ink, kNone, 5});
  c.Add(S::Segment({22, 106}, {106, 22}, 14), pal::kButtonRed);
}

// Each stem starts 12 units right of its head's centre, inside the 15-unit radius, and ends inside
// the slanted beam, so the parts join without gaps. The right half sits 10 units higher to match
// the slant.
void Note(SpriteCanvas& c) {
  vec4 w = pal::kWhite;
  c.InkedGroup({{S::Circle({38, 92}, 15), w},
                {S::Circle({92, 82}, 15), w},
                {S::Segment({50, 92}, {50, 28}, 10), w},
                {S::Segment({104, 82}, {104, 18}, 10), w},
                {S::Polygon({{45, 24}, {109, 12}, {109, 32}, {45, 44}}), w}});
}

void Phone(SpriteCanvas& c) {
  c.InkedGroup({{S::Box({42, 16}, {86, 112}, 10), pal::kWhite}});
  c.Add(S::Box({49, 26}, {79, 96}, 4), pal::kButtonBlue);
  // Draws one zigzag on each side of the phone: x swings between 30 and 22 on the left, and
  // between 98 and 106 on the right.
  for (float s : {-1.0f, 1.0f}) {
    float x = 64 + s * 34;
    // All four ink strokes go down before the first white one. Inking and filling stroke by stroke
    // would lay ink over the white of the previous stroke at each shared corner.
    c.Add(S::Segment({x, 40}, {x + s * 8, 52}, 6), SpritePaint{c.ink, kNone, 3});
    c.Add(S::Segment({x + s * 8, 52}, {x, 64}, 6), SpritePaint{c.ink, kNone, 3});
    c.Add(S::Segment({x, 64}, {x + s * 8, 76}, 6), SpritePaint{c.ink, kNone, 3});
    c.Add(S::Segment({x + s * 8, 76}, {x, 88}, 6), SpritePaint{c.ink, kNone, 3});
    c.Add(S::Segment({x, 40}, {x + s * 8, 52}, 6), pal::kWhite);
    c.Add(S::Segment({x + s * 8, 52}, {x, 64}, 6), pal::kWhite);
    c.Add(S::Segment({x, 64}, {x + s * 8, 76}, 6), pal::kWhite);
    c.Add(S::Segment({x + s * 8, 76}, {x, 88}, 6), pal::kWhite);
  }
}

// Only the lid and what lies behind the body differ between the two states; the body, band and
// clasp are shared, so the chest stays put when the icon changes.
void Chest(SpriteCanvas& c, bool open) {
  if (open) {
    c.Add(S::Circle({64, 56}, 44),
          SpritePaint{color::WithAlpha(pal::kGoldLight, 0.8f), kNone, 0, {}, 18});
    c.InkedGroup({{S::Box({16, 10}, {112, 40}, 10), pal::kWood, pal::kWoodDark}});
    // The coins reach down to y = 74, but the body added later starts at 62 and hides their lower
    // parts, so they seem to lie inside.
    c.InkedGroup({{S::Circle({48, 60}, 14), pal::kGold},
                  {S::Circle({76, 56}, 14), pal::kGold},
                  {S::Circle({62, 48}, 14), pal::kGoldLight}},
                 4, false);
  } else {
    // The closed lid ends at y = 64, two units below the body's top edge, so no gap can show
    // between them.
    c.InkedGroup({{S::Box({14, 30}, {114, 64}, 14), pal::kWood, pal::kWoodDark}});
  }
  c.InkedGroup({{S::Box({14, 62}, {114, 112}, 8), pal::kWood, pal::kWoodDark}});
  c.Add(S::Box({14, 62}, {114, 72}, 2), pal::kGold);
  // The clasp covers y = 56 to 84, across the seam between lid and body, and therefore has to come
  // after both.
  c.Add(S::Box({54, 56}, {74, 84}, 4), SpritePaint{c.ink, kNone, 4});
  c.Add(S::Box({54, 56}, {74, 84}, 4), pal::kGold);
  c.Add(S::Circle({64, 68}, 4), pal::kInk);
}

// Limbs start on the ends or the middle of the torso segment, so the figure stays connected; a
// moved joint has to change in every segment that uses it.
void Stick(SpriteCanvas& c, vec4 body) {
  // A little figure for shop tabs.
  c.InkedGroup({{S::Circle({64, 30}, 16), body},
                {S::Segment({64, 46}, {64, 84}, 12), body},
                {S::Segment({64, 56}, {40, 74}, 10), body},
                {S::Segment({64, 56}, {88, 74}, 10), body},
                {S::Segment({64, 84}, {46, 112}, 10), body},
                {S::Segment({64, 84}, {82, 112}, 10), body}});
}

}  // namespace

// Each name gets one painter. The lambdas capture nothing and take all their colours from the
// palette, from constants or from the canvas, so the order of the registrations does not affect
// any picture.
void RegisterBuiltinSprites() {
  namespace n = sprites;
  Frame(n::kPanel, pal::kPanel, 30, false);
  Frame(n::kPanelDark, pal::kPanelDark, 30, false);
  Frame(n::kButtonGreen, pal::kButtonGreen, 30, true);
  Frame(n::kButtonBlue, pal::kButtonBlue, 30, true);
  Frame(n::kButtonOrange, pal::kButtonOrange, 30, true);
  Frame(n::kButtonRed, pal::kButtonRed, 30, true);
  Frame(n::kButtonPurple, pal::kButtonPurple, 30, true);
  Frame(n::kButtonGrey, pal::kDisabled, 30, true);
  Frame(n::kButtonWhite, pal::kWhite, 30, true);

  // Inset plus radius equals the border in both boxes: 2 + 22 = 24 and 6 + 18 = 24. The round ends
  // thus fit exactly into the border, and both radii are half of their box's height.
  Plain(n::kBarBack, {96, 48}, {24, 24, 24, 24}, [](SpriteCanvas& c) {
    c.Add(S::Box({2, 2}, {94, 46}, 22), SpritePaint{c.ink, kNone});
    c.Add(S::Box({6, 6}, {90, 42}, 18), color::Hex(0x5A5078));
  });
  Plain(n::kBarFill, {96, 48}, {24, 24, 24, 24}, [](SpriteCanvas& c) {
    // Has the same box and radius as the inner box of kBarBack, so a fill drawn over the back at
    // the same size covers its trough exactly and leaves the ink rim visible.
    c.Add(S::Box({6, 6}, {90, 42}, 18), SpritePaint{pal::kWhite, color::Hex(0xDDDDDD)});
    c.Add(S::Box({16, 12}, {80, 19}, 4), color::WithAlpha(pal::kWhite, 0.7f));
  });
  Plain(n::kRounded, {96, 96}, {36, 36, 36, 36}, [](SpriteCanvas& c) {
    c.Add(S::Box({2, 2}, {94, 94}, 30), pal::kWhite);
  });
  Plain(n::kRoundedOutline, {96, 96}, {36, 36, 36, 36}, [](SpriteCanvas& c) {
    c.Add(S::Box({2, 2}, {94, 94}, 30), SpritePaint{pal::kWhite});
    // Inset by 10 from the outer box with a radius smaller by 10, 20 against 30, so the band
    // between the two is equally wide along the sides and around the corners.
    c.Add(S::Box({12, 12}, {84, 84}, 20), SpritePaint{pal::kWhite, kNone, 0, {}, 0, true});
  });
  Plain(n::kCircle, {128, 128}, {}, [](SpriteCanvas& c) {
    c.Add(S::Circle({64, 64}, 62), pal::kWhite);
  });
  Plain(n::kSquare, {16, 16}, {}, [](SpriteCanvas& c) {
    // Reaches 2 units past the 16 × 16 canvas on every side, so the shape's own edges fall outside
    // the sprite.
    c.Add(S::Box({-2, -2}, {18, 18}), pal::kWhite);
  });
  Plain(n::kGlow, {128, 128}, {}, [](SpriteCanvas& c) {
    c.Add(S::Circle({64, 64}, 30),
          SpritePaint{color::WithAlpha(pal::kWhite, 0.9f), kNone, 0, {}, 60});
  });
  Plain(n::kShadow, {128, 64}, {}, [](SpriteCanvas& c) {
    c.Add(S::Box({24, 20}, {104, 44}, 12),
          SpritePaint{color::WithAlpha(pal::kInk, 0.45f), kNone, 0, {}, 22});
  });
  Plain(n::kBadge, {64, 64}, {}, [](SpriteCanvas& c) {
    c.Add(S::Circle({32, 32}, 26), SpritePaint{c.ink, kNone, 4});
    c.Add(S::Circle({32, 32}, 26),
          SpritePaint{color::Lighter(pal::kButtonRed, 0.2f), pal::kButtonRed});
  });
  Plain(n::kRibbon, {256, 96}, {64, 0, 64, 0}, [](SpriteCanvas& c) {
    // The notches cut 16 units into each end, to x = 20 and x = 236. They lie inside the 64-unit
    // side borders, away from the middle part.
    std::vector<vec2> band = {{4, 20}, {252, 20}, {236, 52}, {252, 84}, {4, 84}, {20, 52}};
    c.Add(S::Polygon(band), SpritePaint{pal::kShadow, kNone, 4, {0, 6}, 4});
    c.Add(S::Polygon(band), SpritePaint{c.ink, kNone, 5});
    c.Add(S::Polygon(band), SpritePaint{color::Lighter(pal::kButtonRed, 0.15f),
                                        color::Darker(pal::kButtonRed, 0.15f)});
  });

  Icon(n::kCoin, [](SpriteCanvas& c) {
    c.Inked(S::Circle({64, 64}, 50), pal::kGold);
    // Covers the flat gold of the Inked call with a light and a dark gold on the same disc; the
    // outline around it remains.
    c.Add(S::Circle({64, 64}, 50), SpritePaint{pal::kGoldLight, pal::kGoldDark});
    c.Add(S::Ring({64, 64}, 36, 7), pal::kGoldDark);
    c.Add(S::Box({56, 40}, {72, 88}, 6), pal::kGoldDark);
    // From 189° to 261°, which is the upper left with y pointing down.
    c.Add(S::Arc({64, 64}, 42, 6, kPi * 1.05f, kPi * 1.45f), color::WithAlpha(pal::kWhite, 0.75f));
  });
  Icon(n::kKey, [](SpriteCanvas& c) { Key(c, pal::kKey); });
  Icon(n::kKeyEmpty, [](SpriteCanvas& c) { Key(c, color::Hex(0x7C7396)); });
  Icon(n::kGear, [](SpriteCanvas& c) {
    std::vector<SpriteCanvas::Part> parts = {{S::Circle({64, 64}, 38), pal::kMetal}};
    for (int i = 0; i < 8; ++i) {
      float a = i * kPi / 4;
      // Each tooth begins at radius 30, inside the 38-unit hub, so it is rooted in the disc, and
      // reaches out to 50. Eight steps of π/4 close the circle.
      parts.push_back(
          {S::Segment(Polar({64, 64}, 30, a), Polar({64, 64}, 50, a), 18), pal::kMetal});
    }
    c.InkedGroup(parts);
    c.Add(S::Circle({64, 64}, 15), SpritePaint{c.ink, kNone, 6});
    c.Add(S::Circle({64, 64}, 15), SpritePaint{pal::kWhite, kNone, 0, {}, 0, true});
  });
  Icon(n::kPlay, [](SpriteCanvas& c) {
    // The same triangle is painted three times. The ink pass uses 11 against 5 for the white one,
    // and that difference is what leaves a rim; changing one value changes the rim's width.
    c.Add(S::Polygon({{44, 28}, {104, 64}, {44, 100}}),
          SpritePaint{pal::kShadow, kNone, 10, {0, 6}, 5});
    c.Add(S::Polygon({{44, 28}, {104, 64}, {44, 100}}), SpritePaint{c.ink, kNone, 11});
    c.Add(S::Polygon({{44, 28}, {104, 64}, {44, 100}}), SpritePaint{pal::kWhite, kNone, 5});
  });
  Icon(n::kHome, [](SpriteCanvas& c) {
    c.InkedGroup({{S::Polygon({{64, 14}, {118, 62}, {10, 62}}), pal::kWhite},
                  {S::Box({26, 52}, {102, 112}, 6), pal::kWhite}});
    c.Add(S::Box({52, 76}, {76, 112}, 5), pal::kButtonBlue);
  });
  Icon(n::kRetry, [](SpriteCanvas& c) {
    // The arc sweeps 288° clockwise from the upper right and leaves its gap at the top. The
    // triangle covers the arc's starting point, near (89, 41), and turns it into an arrowhead.
    c.InkedGroup({{S::Arc({64, 66}, 36, 16, -kPi * 0.25f, kPi * 1.35f), pal::kWhite},
                  {S::Polygon({{84, 10}, {112, 42}, {72, 48}}), pal::kWhite}});
  });
  Icon(n::kVideo, [](SpriteCanvas& c) {
    c.InkedGroup({{S::Box({12, 34}, {88, 96}, 12), pal::kWhite},
                  {S::Polygon({{84, 64}, {118, 40}, {118, 88}}), pal::kWhite}});
    c.Add(S::Polygon({{38, 48}, {64, 65}, {38, 82}}), pal::kButtonRed);
  });
  Icon(n::kLock, [](SpriteCanvas& c) {
    // The arc from π to 2π is the upper half of the circle and ends at x = 38 and 90, where the
    // two straight legs continue it. The legs run down to y = 64, and the body added next starts
    // at 58 and covers their ends.
    c.InkedGroup({{S::Arc({64, 56}, 26, 13, kPi, 2 * kPi), pal::kMetal},
                  {S::Segment({38, 56}, {38, 64}, 13), pal::kMetal},
                  {S::Segment({90, 56}, {90, 64}, 13), pal::kMetal}});
    c.Inked(S::Box({24, 58}, {104, 114}, 12), pal::kGold);
    c.Add(S::Box({24, 58}, {104, 114}, 12), SpritePaint{pal::kGoldLight, pal::kGoldDark});
    c.Add(S::Circle({64, 80}, 9), pal::kInk);
    c.Add(S::Box({60, 82}, {68, 100}, 3), pal::kInk);
  });
  Icon(n::kStar, [](SpriteCanvas& c) {
    c.Inked(S::Polygon(StarPoints({64, 68}, 56, 25, 5)), pal::kGold);
    c.Add(S::Polygon(StarPoints({64, 68}, 56, 25, 5)), SpritePaint{pal::kGoldLight, pal::kGold});
  });
  Icon(n::kStarEmpty, [](SpriteCanvas& c) {
    // Uses the same points as kStar, so a filled star drawn in its place matches its outline.
    c.Inked(S::Polygon(StarPoints({64, 68}, 56, 25, 5)), color::Hex(0x8A83A3));
  });
  Icon(n::kHeart, [](SpriteCanvas& c) {
    c.Inked(S::Polygon(HeartPoints({64, 62}, 52)), pal::kHeart);
    c.Add(S::Circle({42, 46}, 9), color::WithAlpha(pal::kWhite, 0.6f));
  });
  Icon(n::kCastle, [](SpriteCanvas& c) {
    vec4 st = pal::kStone;
    std::vector<SpriteCanvas::Part> parts = {{S::Box({20, 56}, {108, 114}, 4), st},
                                             {S::Box({10, 34}, {38, 114}, 3), st},
                                             {S::Box({90, 34}, {118, 114}, 3), st},
                                             {S::Box({48, 22}, {80, 70}, 3), st}};
    c.InkedGroup(parts);
    // The roofs go in after the walls: each base lies 2 units below its tower's top and overhangs
    // it by 4 on both sides, hiding the flat wall top.
    c.InkedGroup({{S::Polygon({{6, 36}, {24, 8}, {42, 36}}), pal::kRoofEnemy},
                  {S::Polygon({{86, 36}, {104, 8}, {122, 36}}), pal::kRoofEnemy},
                  {S::Polygon({{44, 24}, {64, 0}, {84, 24}}), pal::kRoofPlayer}},
                 5, false);
    c.Add(S::Box({50, 80}, {78, 114}, 12), pal::kWoodDark);
  });
  Icon(n::kShop, [](SpriteCanvas& c) {
    c.InkedGroup({{S::Arc({64, 44}, 20, 9, kPi, 2 * kPi), pal::kWhite},
                  {S::Polygon({{22, 44}, {106, 44}, {114, 114}, {14, 114}}), pal::kButtonOrange}});
    // Shades the top 14 units of the bag; the lower corners move outwards by 2 to follow the bag's
    // slanting sides.
    c.Add(S::Polygon({{22, 44}, {106, 44}, {108, 58}, {20, 58}}),
          color::Darker(pal::kButtonOrange, 0.2f));
    c.Add(S::Polygon(StarPoints({64, 86}, 18, 8, 5)), pal::kWhite);
  });
  Icon(n::kWheel, [](SpriteCanvas& c) {
    c.Inked(S::Circle({64, 66}, 52), pal::kGold);
    for (int i = 0; i < 8; ++i) {
      // The first wedge starts at the top and the others follow clockwise, 45° each.
      float a0 = i * kPi / 4 - kPi / 2, a1 = a0 + kPi / 4;
      std::vector<vec2> wedge = {{64, 66}};
      // Seven rim points split a wedge's arc into chords of 7.5°, which stray less than 0.1 unit
      // from the true circle of radius 44. The gold disc of radius 52 shows around them as a rim.
      for (int k = 0; k <= 6; ++k) wedge.push_back(Polar({64, 66}, 44, a0 + (a1 - a0) * k / 6));
      // Eight wedges share six colours, so the last two repeat the first two. Wedge 7 gets colour
      // 1 and touches wedge 0 with colour 0, so no neighbours match.
      c.Add(S::Polygon(wedge), pal::kConfetti[i % 6]);
    }
    c.Inked(S::Circle({64, 66}, 10), pal::kGold, 4, false);
    // The pointer comes last, and its tip at y = 26 reaches 4 units into the wedges, which begin
    // at 22.
    c.Inked(S::Polygon({{52, 4}, {76, 4}, {64, 26}}), pal::kButtonRed, 5, false);
  });
  Icon(n::kChest, [](SpriteCanvas& c) { Chest(c, false); });
  Icon(n::kChestOpen, [](SpriteCanvas& c) { Chest(c, true); });
  Icon(n::kClose, [](SpriteCanvas& c) {
    c.Inked(S::Circle({64, 64}, 52), pal::kButtonRed);
    c.Add(S::Circle({64, 64}, 52),
          SpritePaint{color::Lighter(pal::kButtonRed, 0.2f), color::Darker(pal::kButtonRed, 0.1f)});
    c.Add(S::Segment({44, 44}, {84, 84}, 16), pal::kWhite);
    c.Add(S::Segment({84, 44}, {44, 84}, 16), pal::kWhite);
  });
  Icon(n::kSound, [](SpriteCanvas& c) {
    Speaker(c);
    // Both arcs open 60° above and below the +x axis and share one centre on the speaker's right
    // edge, so the waves stay concentric.
    c.InkedGroup({{S::Arc({70, 64}, 22, 10, -kPi / 3, kPi / 3), pal::kWhite},
                  {S::Arc({70, 64}, 42, 10, -kPi / 3, kPi / 3), pal::kWhite}},
                 5, false);
  });
  Icon(n::kSoundOff, [](SpriteCanvas& c) {
    Speaker(c);
    Slash(c);
  });
  Icon(n::kMusic, [](SpriteCanvas& c) { Note(c); });
  Icon(n::kMusicOff, [](SpriteCanvas& c) {
    Note(c);
    Slash(c);
  });
  Icon(n::kVibration, [](SpriteCanvas& c) { Phone(c); });
  Icon(n::kVibrationOff, [](SpriteCanvas& c) {
    Phone(c);
    Slash(c);
  });
  Icon(n::kArrow, [](SpriteCanvas& c) {
    c.Inked(S::Polygon({{14, 50}, {66, 50}, {66, 20}, {116, 64}, {66, 108}, {66, 78}, {14, 78}}),
            pal::kWhite);
  });
  Icon(n::kArrowLeft, [](SpriteCanvas& c) {
    // The exact mirror of kArrow, each x being 128 minus its counterpart (14 becomes 114, 116
    // becomes 12); a change to one has to be mirrored in the other.
    c.Inked(S::Polygon({{114, 50}, {62, 50}, {62, 20}, {12, 64}, {62, 108}, {62, 78}, {114, 78}}),
            pal::kWhite);
  });
  Icon(n::kHand, [](SpriteCanvas& c) {
    vec4 s = pal::kSkinTone;
    c.InkedGroup({{S::Segment({54, 18}, {54, 70}, 22), s},
                  {S::Segment({72, 58}, {72, 76}, 20), s},
                  {S::Segment({88, 62}, {88, 80}, 20), s},
                  {S::Segment({102, 68}, {102, 84}, 18), s},
                  {S::Segment({30, 70}, {44, 86}, 20), s},
                  {S::Box({42, 62}, {110, 116}, 22), s}});
    c.Add(S::Segment({48, 22}, {48, 40}, 5), color::WithAlpha(pal::kWhite, 0.6f));
  });
  Icon(n::kCrown, [](SpriteCanvas& c) {
    c.Inked(S::Polygon({{12, 36}, {40, 64}, {64, 22}, {88, 64}, {116, 36}, {106, 100}, {22, 100}}),
            pal::kGold);
    c.Add(S::Box({22, 86}, {106, 100}, 2), pal::kGoldDark);
    c.Add(S::Circle({64, 70}, 9), pal::kButtonRed);
    c.Add(S::Circle({36, 76}, 6), pal::kGem);
    c.Add(S::Circle({92, 76}, 6), pal::kGem);
    // Repeats the crown's three peaks from the polygon above, so a moved peak has to be changed in
    // both places.
    for (vec2 p : {vec2(12, 36), vec2(64, 22), vec2(116, 36)})
      c.Inked(S::Circle(p, 7), pal::kGoldLight, 4, false);
  });
  Icon(n::kCheck, [](SpriteCanvas& c) {
    c.InkedGroup({{S::Segment({22, 64}, {52, 94}, 22), pal::kButtonGreen},
                  {S::Segment({52, 94}, {106, 32}, 22), pal::kButtonGreen}});
  });
  Icon(n::kGift, [](SpriteCanvas& c) {
    c.InkedGroup({{S::Box({18, 56}, {110, 114}, 6), pal::kButtonPurple},
                  {S::Box({12, 38}, {116, 60}, 6), color::Lighter(pal::kButtonPurple, 0.15f)},
                  {S::Ring({48, 28}, 13, 9), pal::kGold},
                  {S::Ring({80, 28}, 13, 9), pal::kGold}});
    // One strip crosses both lid and box, so it has to follow the group that paints them.
    c.Add(S::Box({56, 38}, {72, 114}), pal::kGold);
  });
  Icon(n::kSword, [](SpriteCanvas& c) {
    // The guard crosses the grip at a right angle, and its middle (47, 81) is also the middle of
    // the blade's lower edge, which keeps blade, guard and grip in line.
    c.InkedGroup({{S::Polygon({{98, 12}, {114, 14}, {112, 30}, {54, 88}, {40, 74}}), pal::kMetal},
                  {S::Segment({32, 66}, {62, 96}, 12), pal::kGold},
                  {S::Segment({44, 84}, {22, 106}, 12), pal::kWood},
                  {S::Circle({18, 110}, 9), pal::kGold}});
    c.Add(S::Segment({104, 20}, {52, 74}, 4), color::WithAlpha(pal::kWhite, 0.7f));
  });
  Icon(n::kShield, [](SpriteCanvas& c) {
    std::vector<vec2> pts = {{64, 10}, {112, 26}, {108, 70}, {64, 118}, {20, 70}, {16, 26}};
    c.Inked(S::Polygon(pts), pal::kButtonBlue);
    // Covers only the part right of x = 64, so one half of the shield looks shaded; the star
    // follows so that it stays unshaded.
    c.Add(S::Polygon({{64, 22}, {100, 34}, {97, 68}, {64, 104}}),
          color::Darker(pal::kButtonBlue, 0.15f));
    c.Add(S::Polygon(StarPoints({64, 60}, 20, 9, 5)), pal::kGold);
  });
  Icon(n::kSkull, [](SpriteCanvas& c) {
    c.InkedGroup(
        {{S::Circle({64, 56}, 42), pal::kWhite}, {S::Box({40, 70}, {88, 110}, 10), pal::kWhite}});
    c.Add(S::Circle({46, 58}, 12), pal::kInk);
    c.Add(S::Circle({82, 58}, 12), pal::kInk);
    c.Add(S::Polygon({{64, 72}, {72, 86}, {56, 86}}), pal::kInk);
    for (float x : {52.0f, 64.0f, 76.0f}) c.Add(S::Segment({x, 96}, {x, 108}, 4), pal::kInk);
  });
  Icon(n::kTrophy, [](SpriteCanvas& c) {
    c.InkedGroup({{S::Ring({30, 46}, 16, 9), pal::kGold},
                  {S::Ring({98, 46}, 16, 9), pal::kGold},
                  {S::Polygon({{26, 16}, {102, 16}, {94, 60}, {64, 80}, {34, 60}}), pal::kGold},
                  {S::Box({56, 74}, {72, 100}), pal::kGold},
                  {S::Box({34, 98}, {94, 116}, 5), pal::kWood}});
    c.Add(S::Polygon(StarPoints({64, 42}, 14, 6, 5)), pal::kWhite);
  });
  Icon(n::kPlus, [](SpriteCanvas& c) {
    c.InkedGroup({{S::Segment({64, 20}, {64, 108}, 26), pal::kButtonGreen},
                  {S::Segment({20, 64}, {108, 64}, 26), pal::kButtonGreen}});
  });
  Icon(n::kNoAds, [](SpriteCanvas& c) {
    c.Inked(S::Box({18, 34}, {110, 94}, 12), pal::kWhite);
    c.Add(S::Box({30, 46}, {98, 82}, 6), pal::kButtonBlue);
    c.Add(S::Ring({64, 64}, 52, 12), SpritePaint{c.ink, kNone, 5});
    c.Add(S::Ring({64, 64}, 52, 12), pal::kButtonRed);
    // Ends about 51 units from the centre, close to the ring's radius of 52, so the bar meets the
    // ring on both sides.
    c.Add(S::Segment({28, 28}, {100, 100}, 12), pal::kButtonRed);
  });
  Icon(n::kInfo, [](SpriteCanvas& c) {
    c.Inked(S::Circle({64, 64}, 52), pal::kButtonBlue);
    c.Add(S::Circle({64, 38}, 9), pal::kWhite);
    c.Add(S::Segment({64, 58}, {64, 94}, 16), pal::kWhite);
  });
  Icon(n::kArmor, [](SpriteCanvas& c) {
    c.InkedGroup({{S::Polygon({{30, 18},
                               {52, 18},
                               {64, 30},
                               {76, 18},
                               {98, 18},
                               {118, 42},
                               {100, 58},
                               {96, 112},
                               {32, 112},
                               {28, 58},
                               {10, 42}}),
                   pal::kMetal, pal::kMetalDark}});
    c.Add(S::Segment({64, 40}, {64, 100}, 6), pal::kMetalDark);
  });
  Icon(n::kHat, [](SpriteCanvas& c) {
    c.InkedGroup({{S::Box({10, 88}, {118, 106}, 9), pal::kInkSoft},
                  {S::Box({32, 20}, {96, 96}, 8), pal::kInkSoft}});
    c.Add(S::Box({32, 70}, {96, 84}), pal::kButtonRed);
  });
  Icon(n::kPet, [](SpriteCanvas& c) {
    vec4 p = color::Hex(0xC98B57);
    c.InkedGroup({{S::Circle({64, 82}, 28), p},
                  {S::Circle({28, 54}, 13), p},
                  {S::Circle({50, 30}, 13), p},
                  {S::Circle({78, 30}, 13), p},
                  {S::Circle({100, 54}, 13), p}});
  });
  Icon(n::kSkin, [](SpriteCanvas& c) { Stick(c, pal::kHero); });
  // White, so a tint gives the figure any body colour.
  Icon(n::kSkinWhite, [](SpriteCanvas& c) { Stick(c, pal::kWhite); });
  Icon(n::kGem, [](SpriteCanvas& c) {
    c.Inked(S::Polygon({{36, 22}, {92, 22}, {116, 50}, {64, 112}, {12, 50}}), pal::kGem);
    // Reuses the outline's upper four corners, so the lighter facet ends exactly at the widest
    // line, y = 50.
    c.Add(S::Polygon({{36, 22}, {92, 22}, {116, 50}, {12, 50}}), color::Lighter(pal::kGem, 0.3f));
  });
}

}  // namespace engine
