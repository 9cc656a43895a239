#pragma once

// The fighters' effects as pooled templates: blood, landing dust, hammer impact, the attack
// sparks, and the giant growth's charge and burst.
namespace hero_fx {
inline constexpr char kBlood[] = "FxBlood";
inline constexpr char kLanding[] = "FxLanding";
inline constexpr char kHammer[] = "FxHammer";
inline constexpr char kSlash[] = "FxSlash";
inline constexpr char kImpact[] = "FxImpact";
inline constexpr char kGiantCharge[] = "FxGiantCharge";
inline constexpr char kGiantExplode[] = "FxGiantExplode";
}  // namespace hero_fx

void RegisterHeroEffects();
