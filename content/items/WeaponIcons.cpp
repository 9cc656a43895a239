/*
 * Paints a 128 by 128 icon for each weapon id from a few segments, polygons and circles.
 * RegisterWeaponIcons turns the id into a variant within its kind, picks the painter for that kind
 * and registers it under WeaponIconName(id). The painters share Blade and Handle, which turn the
 * variant into colours.
 */
#include "content/items/WeaponIcons.h"

#include <array>

#include "battle/WeaponType.h"
#include "platform/render/ColorMath.h"
#include "platform/render/Palette.h"
#include "platform/render/SpriteCanvas.h"
#include "platform/render/SpriteLibrary.h"

namespace {
using S = engine::SpriteShape;
using glm::vec2;
using glm::vec4;
namespace pal = engine::palette;

// Blade colours of the variants of a kind, in order.
constexpr std::array<vec4, 6> kBlades{{
    pal::kMetal,
    pal::kGold,
    {0.55f, 0.80f, 0.95f, 1.0f},  // ice
    {0.85f, 0.35f, 0.30f, 1.0f},  // ember
    {0.62f, 0.45f, 0.90f, 1.0f},  // amethyst
    {0.40f, 0.80f, 0.45f, 1.0f},  // jade
}};

// The modulo keeps the index inside the table for kinds with more than six variants: sword 21 is
// variant 6 and takes colour 0 again.
vec4 Blade(int variant) { return kBlades[variant % kBlades.size()]; }
// Every second variant gets a dark handle, the others a wooden one.
vec4 Handle(int variant) { return variant % 2 ? pal::kWoodDark : pal::kWood; }

void Axe(engine::SpriteCanvas& c, int v) {
  c.InkedGroup({{S::Segment({36, 112}, {84, 20}, 12), Handle(v)},
                {S::Polygon({{70, 22}, {112, 14}, {118, 52}, {84, 58}}), Blade(v)}});
}

void Knife(engine::SpriteCanvas& c, int v) {
  c.InkedGroup({{S::Segment({30, 106}, {52, 84}, 16), Handle(v)},
                {S::Segment({44, 92}, {62, 74}, 10), pal::kGoldDark},
                {S::Polygon({{58, 70}, {104, 20}, {84, 68}, {66, 82}}), Blade(v)}});
}

void Hammer(engine::SpriteCanvas& c, int v) {
  c.InkedGroup({{S::Segment({34, 112}, {78, 42}, 12), Handle(v)},
                {S::Polygon({{52, 34}, {86, 10}, {112, 44}, {78, 68}}), Blade(v)}});
}

void Sword(engine::SpriteCanvas& c, int v) {
  // The guard is dark metal for variants 1, 4, 7 and 10 and gold for the rest, so the gold blade
  // of variant 1 doesn't run into a gold guard.
  c.InkedGroup({{S::Polygon({{98, 12}, {114, 14}, {112, 30}, {54, 88}, {40, 74}}), Blade(v)},
                {S::Segment({32, 66}, {62, 96}, 12), v % 3 == 1 ? pal::kMetalDark : pal::kGold},
                {S::Segment({44, 84}, {22, 106}, 12), Handle(v)},
                {S::Circle({18, 110}, 9), pal::kGold}});
  // The shine is added after the inked group, so it lies over the finished blade and isn't part of
  // the group.
  c.Add(S::Segment({104, 20}, {52, 74}, 4), engine::color::WithAlpha(pal::kWhite, 0.6f));
}

// The weapon's place among the weapons of its kind.
int VariantOf(int id) {
  // Subtracts the first id of the kind, so hammer 11 becomes variant 2. These offsets must match
  // the ranges in WeaponTypeOfIndex.
  switch (WeaponTypeOfIndex(id)) {
    case WeaponType::AXE:
      return id;
    case WeaponType::KNIFE:
      return id - 4;
    case WeaponType::HAMMER:
      return id - 9;
    case WeaponType::SWORD:
      return id - 15;
    default:
      return 0;
  }
}
}  // namespace

std::string WeaponIconName(int weaponId) { return "weapon_icon_" + std::to_string(weaponId); }

void RegisterWeaponIcons() {
  for (int id = 0; id < kWeaponCount; ++id) {
    engine::SpriteDefinition d;
    d.size = {128, 128};
    const int v = VariantOf(id);
    switch (WeaponTypeOfIndex(id)) {
      case WeaponType::AXE:
        // The variant is captured by value because the painter is kept in the definition beyond
        // this turn of the loop.
        d.paint = [v](engine::SpriteCanvas& c) { Axe(c, v); };
        break;
      case WeaponType::KNIFE:
        d.paint = [v](engine::SpriteCanvas& c) { Knife(c, v); };
        break;
      case WeaponType::HAMMER:
        d.paint = [v](engine::SpriteCanvas& c) { Hammer(c, v); };
        break;
      default:
        d.paint = [v](engine::SpriteCanvas& c) { Sword(c, v); };
        break;
    }
    engine::SpriteLibrary::Register(WeaponIconName(id), d);
  }
}
