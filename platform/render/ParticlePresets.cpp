/*
 * Turns an effect name into a full ParticleSettings value and copies it into an emitter. Each
 * branch fills a fresh local that starts from the struct's defaults, so unset fields such as
 * planar, world-space emission and the Circle shape come from there. One-shot effects rely on
 * bursts and switch their object off at the end, while the two looping ones emit at a steady rate
 * and stay active. Emission itself is left to ParticleSystem::Play, which OnEnable calls because
 * playOnAwake keeps its default of true.
 */
#include "platform/render/ParticlePresets.h"

#include "platform/render/ColorMath.h"
#include "platform/render/Palette.h"
#include "platform/render/ParticleSystem.h"

namespace engine {

namespace pal = palette;

// The whole settings value is replaced on success, so tweaks made by a caller must come after this
// call. Particles already alive keep their own velocity, size and start colour but at once take
// the new shape, gravity, drag and end colour.
bool ApplyParticlePreset(ParticleSystem& system, const std::string& name) {
  ParticleSettings s;
  s.stopAction = ParticleStopAction::Disable;  // pooled effects switch off when done
  const glm::vec3 down(0, -9.81f, 0);
  if (name == particles::kBlood) {
    s.duration = 0.3f;
    s.bursts = {{0, 16}};
    s.lifetime = {0.35f, 0.7f};
    s.speed = {3, 7};
    s.size = {0.1f, 0.24f};
    // Points left and up at about 149 degrees; with the 45 degree spread, drops leave between
    // about 104 and 194 degrees.
    s.direction = {-1, 0.6f, 0};
    s.spread = 45;
    s.gravity = down * 1.6f;
    s.startColor = pal::kBlood;
    s.startColor2 = color::Darker(pal::kBlood, 0.3f);
    s.endColor = color::WithAlpha(color::Darker(pal::kBlood, 0.3f), 0.0f);
    s.sizeEnd = 0.5f;
  } else if (name == particles::kLandingDust) {
    s.duration = 0.2f;
    s.bursts = {{0, 12}};
    s.lifetime = {0.4f, 0.7f};
    s.speed = {1.5f, 3.5f};
    s.size = {0.3f, 0.55f};
    s.direction = {1, 0.15f, 0};
    s.spread = 180;
    s.drag = 4;
    s.startColor = pal::kDust;
    s.endColor = color::WithAlpha(pal::kDust, 0.0f);
    s.sizeEnd = 1.8f;
    s.growIn = 0.15f;
  } else if (name == particles::kHammerHit) {
    s.duration = 0.3f;
    s.bursts = {{0, 14}, {0, 1}};
    s.lifetime = {0.2f, 0.45f};
    s.speed = {6, 12};
    s.size = {0.12f, 0.22f};
    s.spread = 80;
    s.gravity = down;
    s.shape = ParticleShape::Spark;
    s.startColor = pal::kSpark;
    s.startColor2 = pal::kFire;
    s.endColor = color::WithAlpha(pal::kFire, 0.0f);
    s.sizeEnd = 0.4f;
  } else if (name == particles::kCharge) {
    s.duration = 1.0f;
    s.loop = true;
    // At 40 a second and a mean life of 0.55 seconds, about 22 sparkles are alive at a time.
    s.rateOverTime = 40;
    s.lifetime = {0.4f, 0.7f};
    s.speed = {1.5f, 3.5f};
    s.size = {0.15f, 0.35f};
    s.spread = 180;
    s.emitRadius = 1.2f;
    s.gravity = glm::vec3(0, 4, 0);
    s.shape = ParticleShape::Sparkle;
    s.startColor = pal::kCharge;
    s.startColor2 = pal::kWhite;
    s.endColor = color::WithAlpha(pal::kCharge, 0.0f);
    s.growIn = 0.2f;
    // After Stop() the last sparkles die out and the object stays active, so Play() can start it
    // again.
    s.stopAction = ParticleStopAction::None;
  } else if (name == particles::kExplosion) {
    s.duration = 0.5f;
    s.bursts = {{0, 40}};
    s.lifetime = {0.5f, 1.1f};
    s.speed = {5, 14};
    s.size = {0.4f, 0.9f};
    s.spread = 180;
    s.drag = 2.5f;
    s.startColor = pal::kSpark;
    s.startColor2 = pal::kFire;
    s.endColor = color::WithAlpha(pal::kInkSoft, 0.0f);
    s.sizeEnd = 1.6f;
    s.growIn = 0.1f;
  } else if (name == particles::kChestOpen) {
    s.duration = 0.6f;
    s.bursts = {{0, 24}};
    s.lifetime = {0.6f, 1.2f};
    s.speed = {4, 9};
    s.size = {0.2f, 0.4f};
    s.spread = 40;
    s.gravity = down * 0.8f;
    s.shape = ParticleShape::Sparkle;
    s.startColor = pal::kGoldLight;
    s.startColor2 = pal::kWhite;
    s.endColor = color::WithAlpha(pal::kGold, 0.0f);
    s.angularSpeed = {90, 360};
  } else if (name == particles::kConfetti) {
    s.duration = 2.0f;
    s.bursts = {{0, 70}, {0.35f, 40}};
    s.lifetime = {2.0f, 3.2f};
    s.speed = {8, 16};
    s.size = {0.25f, 0.45f};
    s.spread = 35;
    s.gravity = down * 0.5f;
    // Drag balances the halved gravity at 4.905 / 1.2, so pieces tend towards a fall of about 4.1
    // units per second.
    s.drag = 1.2f;
    s.shape = ParticleShape::Confetti;
    s.cycleConfettiColors = true;
    s.endColor = glm::vec4(1, 1, 1, 0);
    s.sizeEnd = 1.0f;
    s.angularSpeed = {120, 420};
    s.maxParticles = 300;
  } else if (name == particles::kCoins) {
    s.duration = 0.4f;
    s.bursts = {{0, 12}};
    s.lifetime = {0.8f, 1.2f};
    s.speed = {5, 9};
    s.size = {0.35f, 0.5f};
    s.spread = 35;
    s.gravity = down * 1.5f;
    s.shape = ParticleShape::Coin;
    s.startColor = pal::kGold;
    s.endColor = color::WithAlpha(pal::kGold, 0.0f);
    s.sizeEnd = 1.0f;
    s.angularSpeed = {180, 540};
  } else if (name == particles::kSparkle) {
    s.duration = 1.0f;
    s.loop = true;
    s.rateOverTime = 8;
    s.lifetime = {0.5f, 0.9f};
    s.speed = {0.2f, 0.8f};
    s.size = {0.15f, 0.3f};
    s.spread = 180;
    s.emitRadius = 0.8f;
    s.shape = ParticleShape::Sparkle;
    s.startColor = pal::kWhite;
    s.endColor = color::WithAlpha(pal::kGoldLight, 0.0f);
    s.growIn = 0.3f;
    s.stopAction = ParticleStopAction::None;
  } else if (name == particles::kSmoke) {
    s.duration = 0.5f;
    s.bursts = {{0, 10}};
    s.lifetime = {0.8f, 1.4f};
    s.speed = {0.5f, 1.5f};
    s.size = {0.6f, 1.0f};
    s.spread = 60;
    s.gravity = glm::vec3(0, 1.5f, 0);
    s.startColor = color::WithAlpha(pal::kWhite, 0.8f);
    s.endColor = color::WithAlpha(pal::kDust, 0.0f);
    s.sizeEnd = 2.0f;
    s.growIn = 0.2f;
  } else {
    return false;
  }
  system.settings() = s;
  return true;
}

}  // namespace engine
