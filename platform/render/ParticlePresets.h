#pragma once

#include <string>

namespace engine {

class ParticleSystem;

// The game's effects as emitter settings, by name.
namespace particles {
inline constexpr char kBlood[] = "blood";
inline constexpr char kLandingDust[] = "landing_dust";
inline constexpr char kHammerHit[] = "hammer_hit";
inline constexpr char kCharge[] = "charge";
inline constexpr char kExplosion[] = "explosion";
inline constexpr char kChestOpen[] = "chest_open";
inline constexpr char kConfetti[] = "confetti";
inline constexpr char kCoins[] = "coins";
inline constexpr char kSparkle[] = "sparkle";
inline constexpr char kSmoke[] = "smoke";
inline constexpr const char* kAll[] = {kBlood,     kLandingDust, kHammerHit, kCharge,  kExplosion,
                                       kChestOpen, kConfetti,    kCoins,     kSparkle, kSmoke};
}  // namespace particles

// Sets up `system` as the named effect; false (and nothing changed) for an unknown name.
bool ApplyParticlePreset(ParticleSystem& system, const std::string& name);

}  // namespace engine
