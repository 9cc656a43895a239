/*
 * Draws what a stick figure holds and wears, in screen pixels, on top of joints that the caller
 * has already projected into a ScreenRig. A name or id is first turned into a look or style from a
 * fixed table, then that look is built from capsules, discs and polygons. Weapons are laid out in
 * the rig's local units scaled by `unit`, while armour and hats are sized mainly from the limb
 * thickness and the head radius. Shapes are painted back to front, so the order of the calls is
 * the layering. Nothing is remembered between calls, and colours go through `tone` before they
 * reach the painter.
 */
#include "platform/render/StickGear.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/render/ColorMath.h"
#include "platform/render/Painter.h"
#include "platform/render/Palette.h"

namespace engine {

namespace {

using glm::vec2;
using glm::vec4;
namespace pal = palette;
constexpr float kPi = std::numbers::pi_v<float>;

// Quarter turn that takes +x to +y. Screen y grows downwards, so it looks clockwise: up (0, -1)
// becomes right (1, 0).
vec2 Perp(vec2 d) { return {-d.y, d.x}; }

// A frame on screen: `a` along the main axis, `b` across it, in local units.
struct Frame {
  // Origin in pixels, then the two unit directions; `unit` scales local lengths to pixels, so
  // f(0.5, 0) with 100 pixels per unit lies 50 pixels along `u`.
  vec2 o, u, v;
  float unit;
  vec2 operator()(float a, float b) const { return o + (u * a + v * b) * unit; }
};

// Outline first (it carries the antialiased edge), then the fill over it without a fringe.
void Convex(Painter& p, const std::vector<vec2>& pts, vec4 fill, float ow, vec4 ink) {
  if (ow > 0) {
    p.FillConvex(Painter::Offset(pts, ow), ink);
    p.FillConvexInner(pts, fill);
  } else {
    p.FillConvex(pts, fill);
  }
}

void Capsule(Painter& p, vec2 a, vec2 b, float r, vec4 fill, float ow, vec4 ink) {
  if (ow > 0) p.FillCapsule(a, b, r + ow, ink);
  // The last argument asks for a soft edge only when there is no ink capsule underneath to supply
  // one.
  p.FillCapsule(a, b, r, fill, ow <= 0);
}

// `r` is the radius of the fill; the outline adds `ow` outside it, so a thicker outline never eats
// into the shape.
void Disc(Painter& p, vec2 c, float r, vec4 fill, float ow, vec4 ink) {
  if (ow > 0) {
    p.FillCircle(c, r + ow, ink);
    p.FillCircleInner(c, r, fill);
  } else {
    p.FillCircle(c, r, fill);
  }
}

std::vector<vec2> Arc(vec2 c, float r, vec2 up, float from, float to, int n) {
  // Angles relative to `up`, positive turning towards the figure's front.
  std::vector<vec2> pts;
  // Working from the angle of `up` lets the arc tilt with the head.
  float base = std::atan2(up.y, up.x);
  // The bounds are inclusive: n steps give n + 1 points, with both ends of the arc present. Filled
  // as a polygon, the two ends are joined by a straight chord.
  for (int i = 0; i <= n; ++i) {
    float a = base + from + (to - from) * i / n;
    pts.push_back(c + vec2(std::cos(a), std::sin(a)) * r);
  }
  return pts;
}

struct Metal {
  vec4 main, trim;
};

Metal WeaponColors(int variant) {
  static const Metal table[] = {{pal::kMetal, pal::kGold},
                                {pal::kGoldLight, pal::kButtonRed},
                                {color::Hex(0x9FE8FF), pal::kMetalDark},
                                {color::Hex(0xFF8A7A), pal::kInkSoft},
                                {color::Hex(0x6E6A86), pal::kButtonPurple},
                                {pal::kMetal, pal::kGem}};
  // Wraps round the six colour pairs, so sword variant 11 gets entry 5 and variant 6 starts again
  // at entry 0. Going through an unsigned type keeps the index inside the table even for a
  // negative variant.
  return table[static_cast<size_t>(variant) % std::size(table)];
}

}  // namespace

// Matching ignores case. The numbered form is split into ranges, and the offset within a range
// becomes the variant: "Weapon_12" is 12, which falls in 9 to 14, so it is a hammer of variant 12
// - 9 = 3.
WeaponLook WeaponLookFor(const std::string& name) {
  std::string s;
  for (char ch : name) s += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (s.rfind("weapon_", 0) == 0) {
    int i = std::atoi(s.c_str() + 7);
    // The size test catches a bare "weapon_", which atoi would read as 0 and turn into the first
    // axe.
    if (s.size() == 7 || i < 0 || i > 26) return {};
    if (i <= 3) return {WeaponKind::Axe, i};
    if (i <= 8) return {WeaponKind::Knife, i - 4};
    if (i <= 14) return {WeaponKind::Hammer, i - 9};
    return {WeaponKind::Sword, i - 15};
  }
  if (s == "axe") return {WeaponKind::Axe, 0};
  if (s == "knife" || s == "dagger") return {WeaponKind::Knife, 0};
  if (s == "hammer") return {WeaponKind::Hammer, 0};
  if (s == "sword") return {WeaponKind::Sword, 0};
  if (s == "shield") return {WeaponKind::Shield, 0};
  if (s == "spear") return {WeaponKind::Spear, 0};
  if (s == "staff") return {WeaponKind::Staff, 0};
  return {};
}

// Lays each weapon along `dir` from the grip, with negative positions behind the hand. Parts that
// join are overlapped and the later one hides the seam.
void DrawWeapon(Painter& p, const WeaponLook& look, vec2 grip, vec2 dir, float unit, float ow,
                const Tone& tone) {
  if (look.kind == WeaponKind::None) return;
  float len = glm::length(dir);
  // A direction with almost no length can't be normalised, so nothing is drawn rather than
  // dividing by about zero.
  if (len < 1e-5f) return;
  dir /= len;
  Frame f{grip, dir, Perp(dir), unit};
  vec4 ink = tone(pal::kInk);
  Metal m = WeaponColors(look.variant);
  vec4 metal = tone(m.main), trim = tone(m.trim), wood = tone(pal::kWood);
  vec4 gleam = tone(color::WithAlpha(pal::kWhite, 0.75f));
  // In local units. Sword variant 11 gives 0.33, so its tip lies at 1.33 instead of 1.0. Spear,
  // staff and shield don't use it.
  float grow = look.variant * 0.03f;  // later variants are a little larger
  switch (look.kind) {
    case WeaponKind::Sword: {
      float tip = 1.0f + grow;
      Capsule(p, f(-0.14f, 0), f(0.1f, 0), 0.045f * unit, wood, ow, ink);
      Disc(p, f(-0.17f, 0), 0.06f * unit, trim, ow, ink);
      Convex(p,
             {f(0.1f, -0.07f), f(tip - 0.14f, -0.07f), f(tip, 0), f(tip - 0.14f, 0.07f),
              f(0.1f, 0.07f)},
             metal, ow, ink);
      // The gleam stops 0.18 short of the tip, before the blade starts to taper at 0.14, so it
      // stays on the metal.
      p.FillCapsule(f(0.16f, 0.02f), f(tip - 0.18f, 0.02f), 0.014f * unit, gleam);
      // The guard comes last because it covers the place where grip and blade meet at 0.1.
      Capsule(p, f(0.1f, -0.17f), f(0.1f, 0.17f), 0.04f * unit, trim, ow, ink);
      break;
    }
    case WeaponKind::Knife: {
      Capsule(p, f(-0.1f, 0), f(0.08f, 0), 0.045f * unit, wood, ow, ink);
      Convex(p, {f(0.08f, -0.06f), f(0.42f + grow, -0.02f), f(0.5f + grow, 0.02f), f(0.08f, 0.07f)},
             metal, ow, ink);
      Capsule(p, f(0.08f, -0.1f), f(0.08f, 0.11f), 0.03f * unit, trim, ow, ink);
      break;
    }
    case WeaponKind::Axe: {
      Capsule(p, f(-0.16f, 0), f(0.86f + grow, 0), 0.045f * unit, wood, ow, ink);
      std::vector<vec2> head = {f(0.58f, 0.04f), f(0.48f, 0.28f), f(0.62f, 0.4f),
                                f(0.82f, 0.42f), f(0.96f, 0.3f),  f(0.88f, 0.04f)};
      // Pushes the whole head sideways, away from the handle, without changing its shape. The
      // gleam below adds the same `grow` to stay on the blade.
      for (auto& q : head) q += f.v * unit * grow;
      Convex(p, head, metal, ow, ink);
      p.FillCapsule(f(0.6f, 0.36f + grow), f(0.84f, 0.38f + grow), 0.02f * unit, gleam);
      // This collar sits on the handle and covers the inner edge of the head, including the gap
      // that a larger `grow` opens.
      Disc(p, f(0.74f, 0.0f), 0.06f * unit, trim, ow, ink);
      break;
    }
    case WeaponKind::Hammer: {
      Capsule(p, f(-0.16f, 0), f(0.74f, 0), 0.045f * unit, wood, ow, ink);
      // Half the width of the head across the handle; only this grows. Variant 5 gives 0.35,
      // against 0.2 for variant 0.
      float h = 0.2f + grow;
      std::vector<vec2> head = {f(0.62f, -h), f(0.92f, -h), f(0.92f, h), f(0.62f, h)};
      Convex(p, head, metal, ow, ink);
      // Two bands, each 0.06 deep, mark the striking faces. They are measured inwards from `h`, so
      // they stay at the ends as the head widens.
      p.FillConvex(
          std::vector<vec2>{f(0.62f, -h), f(0.92f, -h), f(0.92f, -h + 0.06f), f(0.62f, -h + 0.06f)},
          trim);
      p.FillConvex(
          std::vector<vec2>{f(0.62f, h - 0.06f), f(0.92f, h - 0.06f), f(0.92f, h), f(0.62f, h)},
          trim);
      break;
    }
    case WeaponKind::Spear: {
      // The shaft reaches 0.45 behind the hand, and its front end runs 0.05 under the point drawn
      // next, leaving no gap.
      Capsule(p, f(-0.45f, 0), f(1.0f, 0), 0.04f * unit, wood, ow, ink);
      Convex(p, {f(0.95f, -0.09f), f(1.3f, 0), f(0.95f, 0.09f)}, metal, ow, ink);
      break;
    }
    case WeaponKind::Staff: {
      Capsule(p, f(-0.4f, 0), f(0.95f, 0), 0.045f * unit, wood, ow, ink);
      Disc(p, f(1.05f, 0), 0.13f * unit, tone(pal::kGem), ow, ink);
      p.FillCircle(f(1.08f, 0.04f), 0.04f * unit, gleam);
      break;
    }
    case WeaponKind::Shield: {
      // The shield is centred on the hand and built on the screen axes, not on the frame, so it
      // stays upright however the arm turns.
      vec2 c = grip;
      float r = 0.34f * unit;
      std::vector<vec2> kite = {
          c + vec2(0, -r),        c + vec2(r * 0.85f, -r * 0.6f), c + vec2(r * 0.7f, r * 0.4f),
          c + vec2(0, r * 1.05f), c + vec2(-r * 0.7f, r * 0.4f),  c + vec2(-r * 0.85f, -r * 0.6f)};
      Convex(p, kite, tone(pal::kButtonBlue), ow, ink);
      p.FillCircle(c, r * 0.3f, trim);
      break;
    }
    case WeaponKind::None:
      break;
  }
}

namespace {

struct ArmorStyle {
  vec4 plate, trim;
  int helmet;  // 0 visor, 1 plume, 2 horns, 3 spikes, 4 hood, 5 crest, 6 viking, 7 crown
};

// Ids start at 1 and repeat after eight: 1 and 9 both give the first style. Both callers return
// early for ids of 0 and below, so the subtraction never goes negative here.
const ArmorStyle& StyleFor(int id) {
  static const ArmorStyle styles[] = {
      {pal::kMetal, pal::kGold, 0},           {pal::kGold, pal::kGoldDark, 1},
      {color::Hex(0xE0483E), pal::kGold, 2},  {color::Hex(0x4B4566), pal::kButtonRed, 3},
      {color::Hex(0x4E9E45), pal::kWood, 4},  {color::Hex(0x8FE3F0), pal::kWhite, 5},
      {color::Hex(0xA0683C), pal::kMetal, 6}, {pal::kButtonPurple, pal::kGold, 7},
  };
  return styles[static_cast<size_t>(id - 1) % std::size(styles)];
}

}  // namespace

// Call this before the front arm is drawn and DrawArmorFront after it, so that the arm passes over
// the chest plate and under the shoulder guard.
void DrawArmor(Painter& p, int id, const ScreenRig& r, float ow, const Tone& tone) {
  if (id <= 0) return;
  const ArmorStyle& s = StyleFor(id);
  vec4 ink = tone(pal::kInk), plate = tone(s.plate), trim = tone(s.trim);
  vec4 lit = tone(color::WithAlpha(color::Lighter(s.plate, 0.45f), 0.9f));
  vec2 down = r.hip - r.neck;
  float torso = glm::length(down);
  // With neck and hip on the same spot the body has no axis; this leaves out the helmet as well as
  // the plate.
  if (torso < 1e-3f) return;
  down /= torso;
  // The radius of the chest plate. With 100 pixels per unit, a limb 17 wide gives 21.25, while a
  // limb 10 wide would give 12.5 and is raised to the minimum of 20.
  float w = std::max(r.thickness * 1.25f, r.unit * 0.2f);
  // Chest plate and belt.
  Capsule(p, r.neck + down * (w * 0.55f), r.hip - down * (w * 0.35f), w, plate, ow, ink);
  // Perp(down) points screen left on an upright figure, so subtracting it times `forward` puts the
  // highlight on the side the figure faces.
  p.FillCapsule(r.neck + down * (w * 0.7f) - Perp(down) * r.forward * w * 0.4f,
                r.hip - down * (w * 0.9f) - Perp(down) * r.forward * w * 0.4f, w * 0.18f, lit);
  Capsule(p, r.hip - down * (w * 0.25f) - Perp(down) * w * 0.9f,
          r.hip - down * (w * 0.25f) + Perp(down) * w * 0.9f, w * 0.22f, trim, ow, ink);
  // Helmet over the upper head.
  float R = r.headRadius * 1.14f;
  vec2 up = r.up;
  float fwd = r.forward;
  // 1.75 radians is about 100 degrees to each side, a little over half a circle. The straight
  // lower edge therefore passes about 0.18 R below the head's centre and leaves the lower face
  // free.
  auto helmet = Arc(r.head, R, up, -1.75f, 1.75f, 18);
  Convex(p, helmet, plate, ow, ink);
  vec2 side = Perp(up) * fwd;  // towards the face on screen
  switch (s.helmet) {
    case 0:  // visor slit
      p.FillCapsule(r.head + side * R * 0.15f + up * R * 0.18f,
                    r.head + side * R * 0.85f + up * R * 0.12f, R * 0.09f, ink);
      break;
    case 1:  // plume
    case 5: {
      // Styles 1 and 5 share this shape and differ only in colour, as styles 2 and 6 do with the
      // horns.
      vec4 plume = tone(s.helmet == 1 ? pal::kButtonRed : pal::kWhite);
      Capsule(p, r.head + up * R * 1.0f, r.head + up * R * 1.25f - side * R * 0.9f, R * 0.22f,
              plume, ow, ink);
      break;
    }
    case 2:  // curved horns
    case 6: {
      vec4 horn = tone(s.helmet == 2 ? pal::kGold : pal::kWhite);
      // `k` mirrors the horn to the two sides of the head, so the pair looks the same for either
      // facing.
      for (float k : {-1.0f, 1.0f}) {
        vec2 base = r.head + up * R * 0.55f + Perp(up) * k * R * 0.8f;
        vec2 tip = base + up * R * 0.75f + Perp(up) * k * R * 0.45f;
        Capsule(p, base, tip, R * 0.14f, horn, ow, ink);
      }
      break;
    }
    case 3:  // spikes
      for (float a : {-0.9f, 0.0f, 0.9f}) {
        vec2 d =
            glm::vec2(std::cos(std::atan2(up.y, up.x) + a), std::sin(std::atan2(up.y, up.x) + a));
        // The base lies at 0.9 R, just inside the helmet's edge, so each spike seems to grow out
        // of it; the point ends at 1.45 R.
        vec2 b = r.head + d * R * 0.9f;
        Convex(p, {b - Perp(d) * R * 0.18f, b + d * R * 0.55f, b + Perp(d) * R * 0.18f}, trim, ow,
               ink);
      }
      break;
    case 4:  // hood tail
      Capsule(p, r.head - side * R * 0.7f, r.head - side * R * 1.2f - up * R * 0.6f, R * 0.2f,
              plate, ow, ink);
      break;
    case 7: {  // crown band
      std::vector<vec2> band;
      vec2 px = Perp(up);
      // Five points from x = -0.7 to 0.7 in steps of 0.35: even ones are tips at 1.35 R, odd ones
      // are notches at 1.05 R. The two corners after the loop run back from right to left, which
      // keeps the polygon from crossing itself.
      for (int i = 0; i <= 4; ++i) {
        float x = -0.7f + 0.35f * i;
        band.push_back(r.head + up * R * (i % 2 ? 1.05f : 1.35f) + px * R * x);
      }
      band.push_back(r.head + up * R * 0.85f + px * R * 0.7f);
      band.push_back(r.head + up * R * 0.85f - px * R * 0.7f);
      // The zigzag is not convex, so it needs the general polygon fill.
      p.FillPolygon(band, trim);
      break;
    }
    default:
      break;
  }
}

void DrawArmorFront(Painter& p, int id, const ScreenRig& r, float ow, const Tone& tone) {
  if (id <= 0) return;
  const ArmorStyle& s = StyleFor(id);
  float pad = std::max(r.thickness * 0.95f, r.unit * 0.13f);
  Disc(p, r.shoulder, pad, tone(s.plate), ow, tone(pal::kInk));
  // Shifted equally up and left on screen whichever way the figure faces, as if the light had a
  // fixed place.
  p.FillCircle(r.shoulder - vec2(pad * 0.3f), pad * 0.35f,
               tone(color::WithAlpha(color::Lighter(s.plate, 0.5f), 0.9f)));
}

// Brings the name or number down to one lower-case name, then draws the branch that matches it. A
// name that matches no branch draws nothing.
void DrawHat(Painter& p, const std::string& hatName, const ScreenRig& rig, float ow,
             const Tone& tone) {
  // The position in this list is the number in "Hat_n", so inserting or moving an entry changes
  // what existing numbers show.
  static const char* byNumber[] = {"crown",  "cap",   "tophat", "wizard", "cowboy",   "party",
                                   "beanie", "chef",  "pirate", "halo",   "horns",    "basic",
                                   "bunny",  "santa", "viking", "flower", "headband", "helmet"};
  std::string s;
  for (char ch : hatName) s += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (s.empty() || s == "none") return;
  std::string digits;
  for (char ch : s)
    if (std::isdigit(static_cast<unsigned char>(ch))) digits += ch;
  // Only "hat..." names and purely numeric ones are looked up: "Hat_11" collects "11" and becomes
  // "basic", while "crown2" is left as it is and matches no branch.
  if (!digits.empty() && (s.rfind("hat", 0) == 0 || s == digits)) {
    int n = std::atoi(digits.c_str());
    if (n < 0 || n >= static_cast<int>(std::size(byNumber))) return;
    s = byNumber[n];
  }
  vec2 up = rig.up;
  vec2 right = Perp(up);  // screen right when upright
  float R = rig.headRadius;
  vec2 c = rig.head;
  // Head coordinates in head radii: x towards the figure's front, y from the head's centre along
  // `up`. Because `forward` flips x, a cap's peak or a headband's tail needs no case of its own
  // for a figure facing left.
  auto at = [&](float x, float y) { return c + right * (x * R * rig.forward) + up * (y * R); };
  vec4 ink = tone(pal::kInk);
  // A cap of just over half a circle, `scale` head radii wide. It is symmetrical, so it doesn't
  // need `forward`.
  auto dome = [&](float scale, vec4 col) {
    Convex(p, Arc(c, R * scale, up, -1.6f, 1.6f, 16), col, ow, ink);
  };
  if (s == "crown") {
    std::vector<vec2> pts = {at(-0.75f, 0.7f), at(-0.8f, 1.45f), at(-0.4f, 1.1f), at(0, 1.6f),
                             at(0.4f, 1.1f),   at(0.8f, 1.45f),  at(0.75f, 0.7f)};
    // The outline has to go round notches, so it is a closed stroke of twice the width: the gold
    // fill then covers the inner half and leaves `ow` showing outside.
    if (ow > 0) p.StrokePolyline(pts, ow * 2, ink, true);
    p.FillPolygon(pts, tone(pal::kGold));
    p.FillCircle(at(0, 0.95f), R * 0.13f, tone(pal::kButtonRed));
  } else if (s == "cap" || s == "basic") {
    vec4 col = tone(s == "cap" ? pal::kButtonRed : pal::kButtonBlue);
    dome(1.06f, col);
    Capsule(p, at(0.2f, 0.55f), at(1.45f, 0.5f), R * 0.13f, col, ow, ink);
  } else if (s == "tophat") {
    Capsule(p, at(-1.05f, 0.78f), at(1.05f, 0.78f), R * 0.12f, tone(pal::kInkSoft), ow, ink);
    Convex(p, {at(-0.62f, 0.8f), at(-0.58f, 2.0f), at(0.58f, 2.0f), at(0.62f, 0.8f)},
           tone(pal::kInkSoft), ow, ink);
    // The ribbon's corners lie just inside the hat's slanting sides, so the ink edge stays
    // unbroken.
    p.FillConvex(
        std::vector<vec2>{at(-0.61f, 0.95f), at(-0.6f, 1.2f), at(0.6f, 1.2f), at(0.61f, 0.95f)},
        tone(pal::kButtonRed));
  } else if (s == "wizard" || s == "party" || s == "santa") {
    vec4 col = tone(s == "wizard"  ? pal::kButtonPurple
                    : s == "party" ? pal::kButtonOrange
                                   : pal::kButtonRed);
    // One triangle serves three hats; only the tip differs. The santa tip lies at x = -1.1, so the
    // hat flops over behind the head.
    vec2 tip = s == "santa" ? at(-1.1f, 1.5f) : at(-0.25f, 2.3f);
    Convex(p, {at(-0.85f, 0.6f), tip, at(0.85f, 0.6f)}, col, ow, ink);
    if (s == "wizard") p.FillCircle(at(-0.05f, 1.2f), R * 0.16f, tone(pal::kGold));
    if (s == "party")
      Capsule(p, at(-0.45f, 1.1f), at(0.45f, 1.1f), R * 0.08f, tone(pal::kWhite), 0, ink);
    if (s != "wizard") Disc(p, tip, R * 0.2f, tone(pal::kWhite), ow, ink);
    // Drawn after the cone, so that the fur band hides its straight bottom edge.
    if (s == "santa")
      Capsule(p, at(-0.9f, 0.62f), at(0.9f, 0.62f), R * 0.18f, tone(pal::kWhite), ow, ink);
  } else if (s == "cowboy") {
    vec4 col = tone(pal::kWood);
    Capsule(p, at(-1.5f, 0.7f), at(1.5f, 0.7f), R * 0.14f, col, ow, ink);
    Convex(p, {at(-0.7f, 0.75f), at(-0.6f, 1.5f), at(0, 1.35f), at(0.6f, 1.5f), at(0.7f, 0.75f)},
           col, ow, ink);
    p.FillConvex(
        std::vector<vec2>{at(-0.68f, 0.8f), at(-0.66f, 0.98f), at(0.66f, 0.98f), at(0.68f, 0.8f)},
        tone(pal::kInkSoft));
  } else if (s == "beanie") {
    dome(1.08f, tone(pal::kGem));
    Capsule(p, at(-1.0f, 0.45f), at(1.0f, 0.45f), R * 0.16f, tone(color::Darker(pal::kGem, 0.2f)),
            ow, ink);
    Disc(p, at(0, 1.25f), R * 0.22f, tone(pal::kWhite), ow, ink);
  } else if (s == "chef") {
    vec4 w = tone(pal::kWhite);
    Disc(p, at(-0.45f, 1.35f), R * 0.45f, w, ow, ink);
    Disc(p, at(0.45f, 1.35f), R * 0.45f, w, ow, ink);
    Disc(p, at(0, 1.6f), R * 0.5f, w, ow, ink);
    // The band follows the three puffs and covers their lower parts, so they read as one crown.
    Convex(p, {at(-0.7f, 0.6f), at(-0.7f, 1.3f), at(0.7f, 1.3f), at(0.7f, 0.6f)}, w, ow, ink);
  } else if (s == "pirate") {
    Convex(p, {at(-1.3f, 0.65f), at(-0.6f, 1.55f), at(0.6f, 1.55f), at(1.3f, 0.65f)},
           tone(pal::kInkSoft), ow, ink);
    p.FillCircle(at(0, 1.1f), R * 0.18f, tone(pal::kWhite));
  } else if (s == "halo") {
    vec4 gold = tone(pal::kGold);
    // Using the angle of `right` tilts the ring with the head. Its centre is 1.55 R up, so it
    // floats clear of the skull.
    auto ring = Painter::EllipsePoints(at(0, 1.55f), {R * 0.8f, R * 0.22f},
                                       std::atan2(right.y, right.x), 24);
    p.FillConvex(ring, tone(color::WithAlpha(pal::kGoldLight, 0.5f)), R * 0.3f);
    p.StrokePolyline(ring, R * 0.14f, gold, true);
  } else if (s == "horns") {
    vec4 col = tone(pal::kButtonRed);
    for (float k : {-1.0f, 1.0f})
      Convex(p, {at(k * 0.75f, 0.55f), at(k * 1.05f, 1.45f), at(k * 0.35f, 0.8f)}, col, ow, ink);
  } else if (s == "bunny") {
    vec4 col = tone(pal::kWhite), inner = tone(pal::kPrincess);
    for (float k : {-1.0f, 1.0f}) {
      Capsule(p, at(k * 0.4f, 0.8f), at(k * 0.6f, 2.1f), R * 0.26f, col, ow, ink);
      p.FillCapsule(at(k * 0.42f, 1.0f), at(k * 0.58f, 1.95f), R * 0.12f, inner);
    }
  } else if (s == "viking") {
    dome(1.1f, tone(pal::kMetal));
    for (float k : {-1.0f, 1.0f})
      Convex(p, {at(k * 0.8f, 0.5f), at(k * 1.5f, 1.5f), at(k * 1.0f, 0.45f)}, tone(pal::kWhite),
             ow, ink);
  } else if (s == "flower") {
    vec2 fc = at(0.55f, 0.85f);
    for (int i = 0; i < 5; ++i) {
      float a = 2 * kPi * i / 5;
      // Petals are 72 degrees apart. Neighbouring centres are about 0.35 R apart, less than two
      // petal radii (0.44 R), so they overlap in a ring; the centre disc goes on top afterwards.
      Disc(p, fc + vec2(std::cos(a), std::sin(a)) * R * 0.3f, R * 0.22f, tone(pal::kPrincess), ow,
           ink);
    }
    p.FillCircle(fc, R * 0.2f, tone(pal::kGold));
  } else if (s == "headband") {
    vec4 col = tone(pal::kButtonRed);
    Capsule(p, at(-1.0f, 0.35f), at(1.0f, 0.35f), R * 0.16f, col, ow, ink);
    // The loose end starts where the band stops at the back of the head and hangs down behind it.
    Capsule(p, at(-1.0f, 0.35f), at(-1.6f, -0.1f), R * 0.1f, col, ow, ink);
  } else if (s == "helmet") {
    dome(1.12f, tone(pal::kMetal));
    Capsule(p, at(0, 1.1f), at(-0.7f, 1.5f), R * 0.22f, tone(pal::kButtonRed), ow, ink);
  }
}

}  // namespace engine
