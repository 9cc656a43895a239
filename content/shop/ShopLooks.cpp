/*
 * Defines the shop's artwork as data and registers its sprites. The picture functions turn a
 * look's name or an armour id into a list of flat parts, which serve both the world renderers and
 * the icons. RegisterShopSprites runs through the standard skin table, fits each picture into an
 * icon square and stores a paint function under the table's icon name; faces, the badge, page
 * dots, tabs and cells are registered next to them with fixed layouts. In each list the order
 * matters: later parts cover earlier ones, and details cover all the outlined parts.
 */
#include "content/shop/ShopLooks.h"

#include <algorithm>
#include <cmath>

#include "customisation/DataTextureSkin.h"
#include "platform/render/ColorMath.h"
#include "platform/render/Palette.h"
#include "platform/render/SpriteCanvas.h"
#include "platform/render/SpriteLibrary.h"

namespace {
namespace pal = engine::palette;
using engine::color::Hex;
using glm::vec2;
using glm::vec4;
using P = FlatPart;

// Gives n + 1 points, both ends included, with angles in radians running counter-clockwise from
// the right. n must be above 0, since it divides.
std::vector<vec2> Arc(vec2 c, float r, float from, float to, int n) {
  std::vector<vec2> pts;
  for (int i = 0; i <= n; ++i) {
    float a = from + (to - from) * i / n;
    pts.push_back(c + r * vec2(std::cos(a), std::sin(a)));
  }
  return pts;
}

// A dome over the top of the head, from the left edge to the right at height `base`.
P Dome(float r, float base, vec4 color) {
  // The half circle gives 15 points, and the polygon's closing edge is the flat bottom at `base`.
  // With r 1.02 and base 0.35 the top reaches 1.37.
  std::vector<vec2> pts = Arc({0, base}, r, 0.0f, 3.14159f, 14);
  return P::Polygon(pts, color);
}

}  // namespace

// One unit is the head's radius and the origin its centre, so a hat that sits on the head starts
// somewhere around y 0.5 and may rise past 2. The trailing `true` on a part marks a detail, drawn
// on top without ink. Names are matched exactly, and an unknown one gives an empty picture, which
// draws nothing.
FlatPicture HatPicture(const std::string& s) {
  const vec4 red = pal::kButtonRed, blue = pal::kButtonBlue, gold = pal::kGold, white = pal::kWhite;
  if (s == "crown")
    return {P::Polygon({{-0.8f, 0.6f},
                        {-0.9f, 1.5f},
                        {-0.45f, 1.1f},
                        {0, 1.65f},
                        {0.45f, 1.1f},
                        {0.9f, 1.5f},
                        {0.8f, 0.6f}},
                       gold),
            P::Circle({0, 0.95f}, 0.14f, red, true), P::Circle({-0.5f, 0.8f}, 0.09f, blue, true),
            P::Circle({0.5f, 0.8f}, 0.09f, pal::kGem, true)};
  if (s == "cap" || s == "basic") {
    // The two share one shape and differ in the colours of the cloth and the button. The peak
    // points right, from x 0.3 to 1.5.
    const vec4 c = s == "cap" ? red : blue;
    return {Dome(1.02f, 0.35f, c), P::Capsule({0.3f, 0.4f}, {1.5f, 0.35f}, 0.14f, c),
            P::Circle({0, 1.35f}, 0.12f, s == "cap" ? white : gold, true)};
  }
  if (s == "tophat")
    return {
        // Brim and crown have the same colour and overlap at y 0.7, so with shared ink they read
        // as one piece; the red band is a detail across the crown.
        P::Capsule({-1.15f, 0.7f}, {1.15f, 0.7f}, 0.13f, pal::kInkSoft),
        P::Polygon({{-0.65f, 0.72f}, {-0.6f, 2.1f}, {0.6f, 2.1f}, {0.65f, 0.72f}}, pal::kInkSoft),
        P::Polygon({{-0.63f, 0.9f}, {-0.62f, 1.2f}, {0.62f, 1.2f}, {0.63f, 0.9f}}, red, true)};
  // The cone's tip is at x -0.1 rather than 0, which gives the hat a slight lean.
  if (s == "wizard")
    return {P::Capsule({-1.2f, 0.6f}, {1.2f, 0.6f}, 0.14f, pal::kButtonPurple),
            P::Polygon({{-0.8f, 0.62f}, {-0.1f, 2.5f}, {0.8f, 0.62f}}, pal::kButtonPurple),
            P::Circle({0.0f, 1.25f}, 0.17f, gold, true),
            P::Circle({-0.25f, 1.8f}, 0.1f, gold, true)};
  // The widest hat: the brim reaches 1.45 + 0.17 = 1.62 each way, which also sets the scale of its
  // icon. The band's corners lie close to the crown's sides, so a change to the crown needs a
  // matching change there.
  if (s == "cowboy")
    return {P::Capsule({-1.45f, 0.7f}, {1.45f, 0.7f}, 0.17f, pal::kWood),
            P::Polygon({{-0.7f, 0.72f},
                        {-0.75f, 1.5f},
                        {-0.2f, 1.35f},
                        {0, 1.55f},
                        {0.2f, 1.35f},
                        {0.75f, 1.5f},
                        {0.7f, 0.72f}},
                       pal::kWood),
            P::Polygon({{-0.71f, 0.82f}, {-0.72f, 1.0f}, {0.72f, 1.0f}, {0.71f, 0.82f}},
                       pal::kWoodDark, true)};
  // The stripes shorten towards the tip to stay inside the cone. The ball at the top is no detail,
  // so it gets an outline and covers the point.
  if (s == "party")
    return {P::Polygon({{-0.75f, 0.6f}, {0.0f, 2.2f}, {0.75f, 0.6f}}, pal::kButtonOrange),
            P::Capsule({-0.45f, 1.0f}, {0.45f, 1.0f}, 0.07f, white, true),
            P::Capsule({-0.22f, 1.55f}, {0.22f, 1.55f}, 0.06f, white, true),
            P::Circle({0.0f, 2.25f}, 0.22f, pal::kGold)};
  // The rolled band spans y 0.15 to 0.55 and hides the dome's straight lower edge at 0.3.
  if (s == "beanie")
    return {Dome(1.05f, 0.3f, pal::kGem),
            P::Capsule({-1.05f, 0.35f}, {1.05f, 0.35f}, 0.2f, Hex(0x1F9E89)),
            P::Circle({0, 1.45f}, 0.25f, white)};
  // The three puffs and the band are all white and outlined together, so they merge into one
  // cloud-like shape.
  if (s == "chef")
    return {P::Polygon({{-0.7f, 0.5f}, {-0.7f, 1.4f}, {0.7f, 1.4f}, {0.7f, 0.5f}}, white),
            P::Circle({-0.5f, 1.55f}, 0.45f, white), P::Circle({0.0f, 1.8f}, 0.5f, white),
            P::Circle({0.5f, 1.55f}, 0.45f, white)};
  if (s == "pirate")
    return {P::Polygon({{-1.3f, 0.55f}, {-0.8f, 1.5f}, {0, 1.2f}, {0.8f, 1.5f}, {1.3f, 0.55f}},
                       pal::kInkSoft),
            P::Circle({0, 0.95f}, 0.22f, white, true),
            P::Capsule({-0.25f, 0.7f}, {0.25f, 0.7f}, 0.06f, white, true)};
  // Its lower edge is at 1.5 - 0.16 = 1.34, clear of the head's top at 1, so it appears to float.
  if (s == "halo")
    return {P::Capsule({-0.8f, 1.5f}, {0.8f, 1.5f}, 0.16f, pal::kGoldLight),
            P::Capsule({-0.55f, 1.5f}, {0.55f, 1.5f}, 0.05f, white, true)};
  if (s == "horns")
    return {P::Polygon({{-0.75f, 0.55f}, {-1.25f, 1.55f}, {-0.35f, 0.85f}}, red),
            P::Polygon({{0.75f, 0.55f}, {1.25f, 1.55f}, {0.35f, 0.85f}}, red)};
  // The headband comes last among the outlined parts, so it covers the lower ends of the ears,
  // which reach down to 0.54. The pink inner ears are details and lie over the white ones.
  if (s == "bunny")
    return {P::Capsule({-0.4f, 0.8f}, {-0.55f, 2.1f}, 0.26f, white),
            P::Capsule({0.4f, 0.8f}, {0.55f, 2.1f}, 0.26f, white),
            P::Capsule({-0.42f, 1.0f}, {-0.53f, 1.9f}, 0.11f, pal::kPrincess, true),
            P::Capsule({0.42f, 1.0f}, {0.53f, 1.9f}, 0.11f, pal::kPrincess, true),
            P::Capsule({-0.9f, 0.5f}, {0.9f, 0.5f}, 0.12f, pal::kPrincess)};
  // The tip flops over to the right, and the ball is placed at that corner.
  if (s == "santa")
    return {P::Polygon({{-0.9f, 0.6f}, {-0.2f, 1.9f}, {1.1f, 1.5f}, {0.9f, 0.6f}}, red),
            P::Capsule({-1.0f, 0.55f}, {1.0f, 0.55f}, 0.22f, white),
            P::Circle({1.15f, 1.45f}, 0.25f, white)};
  // The inner two corners of each horn lie inside the dome's circle, so the horns look attached.
  // The metal band follows the horns in the list and covers the dome's lower edge.
  if (s == "viking")
    return {Dome(1.05f, 0.3f, pal::kMetal),
            P::Polygon({{-0.85f, 0.8f}, {-1.5f, 1.7f}, {-0.5f, 1.15f}}, pal::kGoldLight),
            P::Polygon({{0.85f, 0.8f}, {1.5f, 1.7f}, {0.5f, 1.15f}}, pal::kGoldLight),
            P::Capsule({-1.05f, 0.35f}, {1.05f, 0.35f}, 0.14f, pal::kMetalDark)};
  // Four petals surround (0, 1.25), and the gold centre follows them in the list so that it covers
  // where they meet.
  if (s == "flower")
    return {P::Circle({-0.3f, 1.25f}, 0.3f, pal::kPrincess),
            P::Circle({0.3f, 1.25f}, 0.3f, pal::kPrincess),
            P::Circle({0.0f, 1.55f}, 0.3f, pal::kPrincess),
            P::Circle({0.0f, 0.97f}, 0.3f, pal::kPrincess),
            P::Circle({0.0f, 1.25f}, 0.2f, gold),
            P::Capsule({0.35f, 0.9f}, {0.75f, 0.75f}, 0.1f, pal::kGrass)};
  // Both loose ends start near the left end of the band, as if it were knotted there.
  if (s == "headband")
    return {P::Capsule({-1.05f, 0.55f}, {1.05f, 0.55f}, 0.17f, red),
            P::Capsule({-1.0f, 0.55f}, {-1.55f, 0.15f}, 0.1f, red),
            P::Capsule({-1.0f, 0.55f}, {-1.5f, 0.75f}, 0.1f, red)};
  // The dome is larger and lower than those of the other hats, so it comes further down over the
  // head.
  if (s == "helmet")
    return {Dome(1.1f, 0.15f, pal::kButtonGreen),
            P::Capsule({-1.1f, 0.18f}, {1.1f, 0.18f}, 0.12f, Hex(0x2E8B3E)),
            P::Capsule({-0.15f, 0.6f}, {-0.15f, 1.1f}, 0.06f, pal::kWhite, true)};
  return {};
}

// The origin is on the ground between the feet, and the parts are listed from back to front.
// `squash` presses the pet down and `blink` shuts its eyes; the icons are made from the look's
// name alone. Looks differ in colours, ears and face, while feet, body and head are common.
FlatPicture PetPicture(const std::string& s, float squash, bool blink) {
  struct Look {
    vec4 body, belly, accent;
  };
  // These are the cat's colours, and also what an unknown name gets, as no line below replaces
  // them.
  Look k{pal::kButtonOrange, pal::kStone, pal::kInkSoft};
  if (s == "dog") k = {Hex(0xA0683C), Hex(0xE9C9A0), Hex(0x5B3A22)};
  if (s == "chick") k = {pal::kGold, pal::kGoldLight, pal::kButtonOrange};
  if (s == "bunny") k = {pal::kWhite, Hex(0xF3E6F0), pal::kPrincess};
  if (s == "pig") k = {Hex(0xFFA8C5), Hex(0xFFD1E0), Hex(0xE0708F)};
  if (s == "frog") k = {pal::kButtonGreen, Hex(0xB9F0A0), Hex(0x2E8B3E)};
  // A squash of 0.42, the deepest in an action, gives 0.895 of the height and 1.084 of the width.
  const float sy = 1.0f - squash * 0.25f, sx = 1.0f + squash * 0.2f;
  // Only the points are scaled. Radii stay as they are, so circles remain round while the pet is
  // pressed down. Scaling is about y 0, which keeps the feet on the ground.
  auto at = [&](float x, float y) { return vec2(x * sx, y * sy); };
  FlatPicture pic;
  // Ears behind the head.
  if (s == "cat") {
    // Ears are pushed before the head circle, so the head hides their lower corners.
    pic.push_back(P::Polygon({at(-0.75f, 1.55f), at(-0.7f, 2.25f), at(-0.2f, 1.85f)}, k.body));
    pic.push_back(P::Polygon({at(0.75f, 1.55f), at(0.7f, 2.25f), at(0.2f, 1.85f)}, k.body));
  } else if (s == "dog") {
    pic.push_back(P::Capsule(at(-0.7f, 1.85f), at(-0.95f, 1.1f), 0.22f, k.accent));
    pic.push_back(P::Capsule(at(0.7f, 1.85f), at(0.95f, 1.1f), 0.22f, k.accent));
  } else if (s == "bunny") {
    // The long ears make this the tallest pet, at 2.9 + 0.2 = 3.1 units.
    pic.push_back(P::Capsule(at(-0.35f, 1.9f), at(-0.5f, 2.9f), 0.2f, k.body));
    pic.push_back(P::Capsule(at(0.35f, 1.9f), at(0.5f, 2.9f), 0.2f, k.body));
  } else if (s == "pig") {
    pic.push_back(P::Polygon({at(-0.8f, 1.7f), at(-0.85f, 2.2f), at(-0.35f, 2.0f)}, k.accent));
    pic.push_back(P::Polygon({at(0.8f, 1.7f), at(0.85f, 2.2f), at(0.35f, 2.0f)}, k.accent));
  } else if (s == "frog") {
    // Not ears but the bumps that carry the eyes; the whites further down are placed just above
    // their centres and must move with them.
    pic.push_back(P::Circle(at(-0.45f, 1.95f), 0.33f, k.body));
    pic.push_back(P::Circle(at(0.45f, 1.95f), 0.33f, k.body));
  } else if (s == "chick") {
    pic.push_back(P::Capsule(at(0.0f, 2.05f), at(0.15f, 2.35f), 0.09f, k.body));
  }
  // Feet, body and head.
  pic.push_back(P::Capsule(at(-0.35f, 0.08f), at(-0.35f, 0.3f), 0.16f, k.accent));
  pic.push_back(P::Capsule(at(0.35f, 0.08f), at(0.35f, 0.3f), 0.16f, k.accent));
  // The body reaches up to 1.27 and the head down to 0.75, so they overlap and share one outline
  // without a neck.
  pic.push_back(P::Circle(at(0.0f, 0.65f), 0.62f, k.body));
  pic.push_back(P::Circle(at(0.0f, 1.5f), 0.75f, k.body));
  // As a detail the belly is filled after the head too, and covers the head's lower edge between y
  // 0.75 and 0.98.
  pic.push_back(P::Circle(at(0.0f, 0.6f), 0.38f, k.belly, true));
  if (s == "bunny") {
    // These run inside the ear capsules with radius 0.08 against 0.2, which leaves a rim of the
    // body's colour.
    pic.push_back(P::Capsule(at(-0.36f, 2.0f), at(-0.48f, 2.75f), 0.08f, k.accent, true));
    pic.push_back(P::Capsule(at(0.36f, 2.0f), at(0.48f, 2.75f), 0.08f, k.accent, true));
  }
  // Face.
  const vec4 ink = pal::kInk;
  // Closed eyes are two short lines at the same height for every look, so this test comes before
  // the frog's own eyes.
  if (blink) {
    pic.push_back(P::Capsule(at(-0.32f, 1.58f), at(-0.14f, 1.58f), 0.05f, ink, true));
    pic.push_back(P::Capsule(at(0.14f, 1.58f), at(0.32f, 1.58f), 0.05f, ink, true));
  } else if (s == "frog") {
    pic.push_back(P::Circle(at(-0.45f, 1.98f), 0.18f, pal::kWhite, true));
    pic.push_back(P::Circle(at(0.45f, 1.98f), 0.18f, pal::kWhite, true));
    pic.push_back(P::Circle(at(-0.43f, 1.97f), 0.1f, ink, true));
    pic.push_back(P::Circle(at(0.43f, 1.97f), 0.1f, ink, true));
  } else {
    pic.push_back(P::Circle(at(-0.25f, 1.6f), 0.11f, ink, true));
    pic.push_back(P::Circle(at(0.25f, 1.6f), 0.11f, ink, true));
    // Both glints are shifted by the same 0.03 right and 0.04 up from the pupils, so the light
    // seems to come from one side.
    pic.push_back(P::Circle(at(-0.22f, 1.64f), 0.04f, pal::kWhite, true));
    pic.push_back(P::Circle(at(0.28f, 1.64f), 0.04f, pal::kWhite, true));
  }
  if (s == "chick")
    pic.push_back(
        P::Polygon({at(-0.16f, 1.38f), at(0.16f, 1.38f), at(0.0f, 1.18f)}, k.accent, true));
  else if (s == "pig") {
    pic.push_back(P::Circle(at(0.0f, 1.3f), 0.22f, k.accent, true));
    pic.push_back(P::Circle(at(-0.07f, 1.3f), 0.05f, ink, true));
    pic.push_back(P::Circle(at(0.07f, 1.3f), 0.05f, ink, true));
  } else if (s == "frog")
    pic.push_back(P::Capsule(at(-0.35f, 1.3f), at(0.35f, 1.3f), 0.05f, k.accent, true));
  else {
    // The nose and mouth for the cat, dog, bunny and unknown names; only the cat's nose is pink.
    pic.push_back(P::Circle(at(0.0f, 1.38f), 0.08f, s == "cat" ? pal::kPrincess : ink, true));
    pic.push_back(P::Capsule(at(-0.12f, 1.25f), at(0.12f, 1.25f), 0.035f, ink, true));
  }
  // The cheeks are half transparent and come last, so they tint the fur beneath them.
  pic.push_back(
      P::Circle(at(-0.48f, 1.35f), 0.1f, engine::color::WithAlpha(pal::kHeart, 0.5f), true));
  pic.push_back(
      P::Circle(at(0.48f, 1.35f), 0.1f, engine::color::WithAlpha(pal::kHeart, 0.5f), true));
  return pic;
}

// Any id gives a colour: negative ones count as 0, and those past the end start over, so 7 gives
// the same plate as 1.
glm::vec4 ArmorPlate(int id) {
  static const vec4 plates[] = {Hex(0xB7A58A), pal::kMetal,   pal::kGold,
                                Hex(0xE0483E), Hex(0x4B4566), Hex(0x4E9E45)};
  return plates[static_cast<size_t>(id < 0 ? 0 : id) % std::size(plates)];
}

// Clamps and wraps as ArmorPlate does. The two tables need the same length, or a set's plate and
// trim would fall out of step beyond the end.
glm::vec4 ArmorTrim(int id) {
  static const vec4 trims[] = {pal::kWood, pal::kGold,      pal::kGoldDark,
                               pal::kGold, pal::kButtonRed, pal::kWood};
  return trims[static_cast<size_t>(id < 0 ? 0 : id) % std::size(trims)];
}

// Uses the hats' units, with a dome of radius 1.12 to reach past the head. Id 0 and below have no
// helmet and give an empty picture. Ids 1 to 4 each add their own feature, and higher ones share
// the default, though their colours still vary.
FlatPicture HelmetPicture(int id) {
  if (id <= 0) return {};
  const vec4 plate = ArmorPlate(id), trim = ArmorTrim(id);
  FlatPicture pic = {Dome(1.12f, 0.05f, plate),
                     P::Capsule({-1.12f, 0.08f}, {1.12f, 0.08f}, 0.14f, trim)};
  switch (id) {
    case 1:
      // A chin bar in the plate's colour with an ink slit as a detail on top of it.
      pic.push_back(P::Capsule({-0.6f, -0.25f}, {0.6f, -0.25f}, 0.12f, plate));
      pic.push_back(P::Capsule({-0.45f, -0.25f}, {0.45f, -0.25f}, 0.05f, pal::kInk, true));
      break;
    case 2:
      // A plume that starts at the dome's top and sweeps back to the left.
      pic.push_back(P::Capsule({0.0f, 1.15f}, {-1.0f, 1.45f}, 0.22f, pal::kButtonRed));
      break;
    case 3:
      // A pair of horns, mirrored in x.
      pic.push_back(P::Capsule({-0.8f, 0.6f}, {-1.35f, 1.45f}, 0.14f, pal::kGold));
      pic.push_back(P::Capsule({0.8f, 0.6f}, {1.35f, 1.45f}, 0.14f, pal::kGold));
      break;
    case 4:
      // Three spikes, each 0.4 wide: the first runs from x -0.8 to -0.4 with its point at -0.6.
      for (float x : {-0.6f, 0.0f, 0.6f})
        pic.push_back(P::Polygon({{x - 0.2f, 0.9f}, {x, 1.6f}, {x + 0.2f, 0.9f}}, trim));
      break;
    default:
      // Cheek guards that hang down both sides to below the head's centre.
      pic.push_back(P::Capsule({-1.0f, 0.3f}, {-1.25f, -0.9f}, 0.24f, plate));
      pic.push_back(P::Capsule({1.0f, 0.3f}, {1.25f, -0.9f}, 0.24f, plate));
      break;
  }
  return pic;
}

namespace {

// A head and shoulders in the skin's colour. The arms are listed first so that the body covers
// where they join. Both pupils sit slightly right of their whites, which makes the figure look to
// one side.
FlatPicture SkinIcon(vec4 color) {
  return {P::Capsule({-0.9f, -0.2f}, {-1.4f, -1.2f}, 0.22f, color),
          P::Capsule({0.9f, -0.2f}, {1.4f, -1.2f}, 0.22f, color),
          P::Polygon({{-0.9f, -2.0f}, {-0.8f, 0.0f}, {0.8f, 0.0f}, {0.9f, -2.0f}}, color),
          P::Circle({0.0f, 1.0f}, 0.95f, color),
          P::Circle({-0.32f, 1.1f}, 0.13f, pal::kWhite, true),
          P::Circle({0.32f, 1.1f}, 0.13f, pal::kWhite, true),
          P::Circle({-0.3f, 1.08f}, 0.07f, pal::kInk, true),
          P::Circle({0.34f, 1.08f}, 0.07f, pal::kInk, true),
          P::Capsule({-0.25f, 0.6f}, {0.25f, 0.6f}, 0.06f, pal::kWhite, true)};
}

// Armour: a chest plate with a belt under a helmet, in the set's colours (set 0: cloth).
FlatPicture ArmorIcon(int id) {
  // The colours come from the same lookups as the helmet, so the icon matches the mask that is
  // worn.
  const vec4 plate = ArmorPlate(id), trim = ArmorTrim(id);
  FlatPicture pic = {P::Polygon({{-1.2f, -0.1f},
                                 {-1.0f, -2.0f},
                                 {1.0f, -2.0f},
                                 {1.2f, -0.1f},
                                 {0.5f, 0.2f},
                                 {-0.5f, 0.2f}},
                                plate),
                     P::Circle({-1.15f, -0.25f}, 0.42f, plate),
                     P::Circle({1.15f, -0.25f}, 0.42f, plate),
                     P::Capsule({-1.0f, -1.6f}, {1.0f, -1.6f}, 0.18f, trim)};
  // Set 0 has no helmet, so it stops here with just a seam down the front; this agrees with
  // HelmetPicture, which is empty for 0.
  if (id == 0) {
    pic.push_back(P::Capsule({0.0f, 0.1f}, {0.0f, -1.4f}, 0.06f, pal::kWoodDark, true));
    return pic;
  }
  // The helmet floats above the chest plate with no head in between, and its trim covers the
  // dome's flat edge.
  pic.push_back(Dome(0.95f, 0.6f, plate));
  pic.push_back(P::Capsule({-0.95f, 0.62f}, {0.95f, 0.62f}, 0.12f, trim));
  // A lighter stripe down the left side, as a shine on the plate.
  pic.push_back(
      P::Capsule({-0.5f, -0.3f}, {-0.5f, -1.2f}, 0.1f, engine::color::Lighter(plate, 0.45f), true));
  // The cases run parallel to those in HelmetPicture, with positions of their own for the smaller
  // dome; a new set needs an entry in both.
  switch (id) {
    case 1:
      pic.push_back(P::Capsule({-0.1f, 1.05f}, {0.7f, 1.05f}, 0.08f, pal::kInk, true));
      break;
    case 2:
      pic.push_back(P::Capsule({0.0f, 1.6f}, {-0.9f, 1.9f}, 0.2f, pal::kButtonRed));
      break;
    case 3:
      pic.push_back(P::Capsule({-0.7f, 1.2f}, {-1.2f, 2.0f}, 0.13f, pal::kGold));
      pic.push_back(P::Capsule({0.7f, 1.2f}, {1.2f, 2.0f}, 0.13f, pal::kGold));
      break;
    case 4:
      for (float x : {-0.55f, 0.0f, 0.55f})
        pic.push_back(P::Polygon({{x - 0.18f, 1.35f}, {x, 1.95f}, {x + 0.18f, 1.35f}}, trim));
      break;
    default:
      pic.push_back(P::Capsule({-0.7f, 1.2f}, {-1.3f, 0.3f}, 0.2f, plate));
      break;
  }
  return pic;
}

// Each part is a detail, so PaintFlat puts no ink around it and the ground stays clear. The number
// is the position in the list of face names in RegisterShopSprites: 0 to 3 are the ordinary faces,
// then win and lose.
FlatPicture Face(int kind) {
  const vec4 ink = pal::kInk;
  FlatPicture f;
  auto eyes = [&](float r) {
    f.push_back(P::Circle({-0.4f, 0.15f}, r, ink, true));
    f.push_back(P::Circle({0.4f, 0.15f}, r, ink, true));
  };
  switch (kind) {
    case 0:
      eyes(0.13f);
      f.push_back(P::Capsule({-0.25f, -0.35f}, {0.25f, -0.35f}, 0.06f, ink, true));
      break;
    case 1:
      eyes(0.16f);
      // An open mouth: a triangle pointing down.
      f.push_back(P::Polygon({{-0.3f, -0.3f}, {0.3f, -0.3f}, {0.0f, -0.55f}}, pal::kBlood, true));
      break;
    case 2:
      // A wink: a line for the left eye and a dot for the right.
      f.push_back(P::Capsule({-0.55f, 0.15f}, {-0.25f, 0.15f}, 0.06f, ink, true));
      eyes(0.0f);
      f.push_back(P::Circle({0.4f, 0.15f}, 0.14f, ink, true));
      f.push_back(P::Capsule({-0.2f, -0.35f}, {0.3f, -0.3f}, 0.06f, ink, true));
      break;
    case 3:
      eyes(0.12f);
      // A round mouth, as if surprised.
      f.push_back(P::Circle({0.0f, -0.38f}, 0.14f, ink, true));
      break;
    case 4:  // win: closed happy eyes, open smile
      f.push_back(P::Capsule({-0.55f, 0.1f}, {-0.4f, 0.25f}, 0.05f, ink, true));
      f.push_back(P::Capsule({-0.4f, 0.25f}, {-0.25f, 0.1f}, 0.05f, ink, true));
      f.push_back(P::Capsule({0.25f, 0.1f}, {0.4f, 0.25f}, 0.05f, ink, true));
      f.push_back(P::Capsule({0.4f, 0.25f}, {0.55f, 0.1f}, 0.05f, ink, true));
      f.push_back(
          P::Polygon({{-0.35f, -0.25f}, {0.35f, -0.25f}, {0.0f, -0.6f}}, pal::kBlood, true));
      break;
    default:  // lose: crossed eyes
      for (float x : {-0.4f, 0.4f}) {
        // Two diagonals that cross at (x, 0.15), the eye position the other faces use.
        f.push_back(P::Capsule({x - 0.14f, 0.01f}, {x + 0.14f, 0.29f}, 0.05f, ink, true));
        f.push_back(P::Capsule({x - 0.14f, 0.29f}, {x + 0.14f, 0.01f}, 0.05f, ink, true));
      }
      f.push_back(P::Capsule({-0.25f, -0.4f}, {0.25f, -0.4f}, 0.06f, ink, true));
      break;
  }
  return f;
}

// Fits the picture into the icon's square with a margin, centred.
void Icon(const std::string& name, FlatPicture picture) {
  // The bounds start inside out so that the first point sets both of them.
  vec2 mn(1e9f), mx(-1e9f);
  auto grow = [&](vec2 p, float r) {
    mn = glm::min(mn, p - vec2(r));
    mx = glm::max(mx, p + vec2(r));
  };
  for (const FlatPart& part : picture) {
    if (part.kind == FlatPart::Kind::Polygon)
      for (vec2 p : part.points) grow(p, 0.0f);
    else {
      // A capsule needs both of its ends. For a circle the two points are equal, because
      // FlatPart::Circle sets both to the centre; a circle made by hand with b left at 0 would
      // stretch the bounds to the origin.
      grow(part.a, part.r);
      grow(part.b, part.r);
    }
  }
  // Keeps the divisions below valid for a picture with no width or height. An empty one has a
  // negative size here, which also becomes 0.001, and then paints nothing.
  const vec2 size = glm::max(mx - mn, vec2(1e-3f));
  // The longer side gets 100 of the 128 units, which leaves 14 on either side for the outline and
  // a margin.
  const float scale = std::min(100.0f / size.x, 100.0f / size.y);
  const vec2 center = (mn + mx) * 0.5f;
  // Puts the middle of the bounds at (64, 64). The signs differ because PaintFlat flips y. For x
  // from -1 to 1 and y from 0 to 4 the scale is 25 and `at` is (64, 114), so the picture runs from
  // y 114 up to 14.
  const vec2 at(64.0f - center.x * scale, 64.0f + center.y * scale);
  engine::SpriteDefinition d;
  d.size = {128, 128};
  // The function owns its picture, as it can be run after this call has returned.
  d.paint = [picture = std::move(picture), at, scale](engine::SpriteCanvas& c) {
    PaintFlat(c, picture, at, scale, 5.0f);
  };
  engine::SpriteLibrary::Register(name, d);
}

// Registers a sprite painted in its own canvas coordinates, with none of Icon's fitting. An empty
// border means no edges are set aside.
void Plain(const std::string& name, glm::vec2 size, glm::vec4 border,
           std::function<void(engine::SpriteCanvas&)> paint) {
  engine::SpriteDefinition d;
  d.size = size;
  d.border = border;
  d.paint = std::move(paint);
  engine::SpriteLibrary::Register(name, d);
}

}  // namespace

// Runs once: if the lit page dot is already there, the whole set is. Icon names come from
// positions in the skin table, so moving an entry there also moves its icon to another number.
void RegisterShopSprites() {
  if (engine::SpriteLibrary::Has(kPageDotOn)) return;
  const DataTextureSkin& looks = DataTextureSkin::Standard();
  for (size_t i = 0; i < looks.skinColors.size(); ++i)
    Icon(DataTextureSkin::IconName(TypeEquipment::Skin, static_cast<int>(i)),
         SkinIcon(looks.skinColors[i]));
  // The name uses the position in the list, but the picture uses the id stored there; the two may
  // differ.
  for (size_t i = 0; i < looks.armorId.size(); ++i)
    Icon(DataTextureSkin::IconName(TypeEquipment::Armor, static_cast<int>(i)),
         ArmorIcon(looks.armorId[i]));
  for (size_t i = 0; i < looks.Hats.size(); ++i)
    Icon(DataTextureSkin::IconName(TypeEquipment::Weapon, static_cast<int>(i)),
         HatPicture(looks.Hats[i]));
  for (size_t i = 0; i < looks.pets.size(); ++i)
    Icon(DataTextureSkin::IconName(TypeEquipment::Pet, static_cast<int>(i)),
         PetPicture(looks.pets[i]));
  // Block-figure decals: faces on a clear ground, the chest number on a badge.
  const std::string faces[] = {"face_0", "face_1", "face_2", "face_3", "face_win", "face_lose"};
  // The six names must line up with the cases of Face. Faces use a fixed centre and scale instead
  // of Icon's fitting, so the eyes stay at the same height when one face replaces another; y 0.15
  // lands on 64 - 12 = 52.
  for (int i = 0; i < 6; ++i)
    Plain(faces[i], {128, 128}, {}, [f = Face(i)](engine::SpriteCanvas& c) {
      PaintFlat(c, f, {64, 64}, 80.0f, 0.0f);
    });
  // A five-pointed star on a white disc; its ten points alternate between outer tips and inner
  // corners.
  Plain("number_0", {128, 128}, {}, [](engine::SpriteCanvas& c) {
    c.Inked(engine::SpriteShape::Circle({64, 64}, 40), pal::kWhite, 5.0f, false);
    c.Add(engine::SpriteShape::Polygon({{64, 36},
                                        {72, 56},
                                        {92, 58},
                                        {76, 71},
                                        {82, 92},
                                        {64, 80},
                                        {46, 92},
                                        {52, 71},
                                        {36, 58},
                                        {56, 56}}),
          pal::kGold);
  });
  Plain(kPageDotOn, {64, 64}, {}, [](engine::SpriteCanvas& c) {
    c.Inked(engine::SpriteShape::Circle({32, 32}, 20), pal::kGold, 5.0f, false);
  });
  // Smaller than the lit dot, 14 against 20, but centred on the same canvas, so switching does not
  // shift it.
  Plain(kPageDotOff, {64, 64}, {}, [](engine::SpriteCanvas& c) {
    c.Add(engine::SpriteShape::Circle({32, 32}, 14), engine::color::WithAlpha(pal::kInk, 0.35f));
  });
  // The border of 36 holds the rounded corners: the front box ends at y 118 with radius 26, so its
  // curve begins at 92, exactly 36 from the bottom edge. A larger radius needs a wider border.
  Plain(kTabOn, {128, 128}, {36, 36, 36, 36}, [](engine::SpriteCanvas& c) {
    // The darker box lies 8 units lower behind the front one, and shows as a thick lower edge from
    // y 118 to 126.
    c.Add(engine::SpriteShape::Box({4, 10}, {124, 126}, 26), engine::SpritePaint{pal::kGoldDark});
    c.Add(engine::SpriteShape::Box({4, 2}, {124, 118}, 26),
          engine::SpritePaint{pal::kGoldLight, pal::kGold});
  });
  // Has the same boxes as the lit tab and changes only the colours, so the tab does not move when
  // it is switched.
  Plain(kTabOff, {128, 128}, {36, 36, 36, 36}, [](engine::SpriteCanvas& c) {
    c.Add(engine::SpriteShape::Box({4, 10}, {124, 126}, 26), engine::SpritePaint{Hex(0x2B2440)});
    c.Add(engine::SpriteShape::Box({4, 2}, {124, 118}, 26),
          engine::SpritePaint{Hex(0x6A5E8F), Hex(0x4A4163)});
  });
  Plain(kCellNormal, {128, 128}, {36, 36, 36, 36}, [](engine::SpriteCanvas& c) {
    c.Add(engine::SpriteShape::Box({4, 10}, {124, 126}, 22), engine::SpritePaint{pal::kPanelEdge});
    c.Add(engine::SpriteShape::Box({4, 2}, {124, 118}, 22),
          engine::SpritePaint{pal::kWhite, pal::kPanel});
  });
  // Here the green box stands out by 6 units at each side and 10 below, so it reads as a frame as
  // well as a lower edge. The front's radius drops to 18 to fit inside it.
  Plain(kCellEquipped, {128, 128}, {36, 36, 36, 36}, [](engine::SpriteCanvas& c) {
    c.Add(engine::SpriteShape::Box({2, 8}, {126, 126}, 24), engine::SpritePaint{Hex(0x2E8B3E)});
    c.Add(engine::SpriteShape::Box({8, 6}, {120, 116}, 18),
          engine::SpritePaint{Hex(0xE6FFD9), Hex(0xB9F0A0)});
  });
}
