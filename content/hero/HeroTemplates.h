#pragma once

// The battle hero ("Player"), the fighters' effects and their animation. The hero stands on its
// origin, faces the enemy towers (+x), carries every weapon of the weapon list (none in hand)
// and the twelve armour sets, and is picked up by a collider deep enough to be nearer the camera
// than the floor it stands in.
void RegisterHeroTemplates();

namespace hero_templates {
inline constexpr char kHero[] = "Player";
inline constexpr int kArmorCount = 12;
}  // namespace hero_templates
