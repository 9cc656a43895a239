#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

namespace engine {

class Painter;

// A stick figure's joints on screen, for drawing what it wears and holds.
struct ScreenRig {
  glm::vec2 hip, neck, shoulder, head;
  glm::vec2 elbowF, handF, elbowB, handB;
  glm::vec2 kneeF, footF, kneeB, footB;
  float headRadius = 0.0f;
  float thickness = 0.0f;     // limb width in pixels
  float unit = 0.0f;          // pixels per local unit of the rig
  float forward = 1.0f;       // +1 when the figure faces screen right
  glm::vec2 up{0.0f, -1.0f};  // screen direction from neck to head
};

enum class WeaponKind { None, Axe, Knife, Hammer, Sword, Shield, Spear, Staff };

struct WeaponLook {
  WeaponKind kind = WeaponKind::None;
  int variant = 0;
};

// "Weapon_0" … "Weapon_26" follow the hero's weapon list (0–3 axes, 4–8 knives, 9–14
// hammers, 15–26 swords, the rest of each range as variants); plain kind names ("sword",
// "axe", "knife", "hammer", "shield", "spear", "staff") are accepted too. Unknown: none.
WeaponLook WeaponLookFor(const std::string& name);

using Tone = std::function<glm::vec4(glm::vec4)>;

// Draws the weapon gripped at `grip`, its blade along unit `dir`, `unit` pixels per local unit.
void DrawWeapon(Painter& p, const WeaponLook& look, glm::vec2 grip, glm::vec2 dir, float unit,
                float outline, const Tone& tone);
// Armour set `id` (0 and below: none; ids past the set cycle through it).
void DrawArmor(Painter& p, int id, const ScreenRig& rig, float outline, const Tone& tone);
// Armour pieces worn over the front arm (shoulder guards), drawn after it.
void DrawArmorFront(Painter& p, int id, const ScreenRig& rig, float outline, const Tone& tone);
// Hats by name ("crown", "cap", "tophat", "wizard", "cowboy", "party", "beanie", "chef",
// "pirate", "halo", "horns", "bunny", "santa", "viking", "flower", "headband", "helmet",
// "basic") or by number ("Hat_0" … "Hat_17", "11" being the basic hat).
void DrawHat(Painter& p, const std::string& hat, const ScreenRig& rig, float outline,
             const Tone& tone);

}  // namespace engine
