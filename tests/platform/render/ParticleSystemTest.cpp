/*
 * Drives particle effects through chosen amounts of time and checks how many particles live,
 * whether the system still plays and what it draws. Presets run under engine.Advance, which also
 * lets their objects switch off, while the emission counts use Simulate on a single system.
 * Particle positions are compared through the vertices that drawing produces.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/DrawList.h"
#include "platform/render/Painter.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderView.h"

using namespace engine;

namespace {
// Draws through a fixed camera into a fresh list, so two results differ only if the drawn
// particles do. Returns screen positions of vertices, not one point per particle, and is empty
// when nothing was drawn.
std::vector<glm::vec2> Positions(ParticleSystem* fx) {
  DrawList list;
  Painter painter(list);
  RenderView view = RenderView::Orthographic({0, 0, -10}, 10);
  RenderContext ctx{view, painter};
  fx->Draw(ctx);
  std::vector<glm::vec2> out;
  for (auto& v : list.vertices) out.push_back(v.position);
  return out;
}
}  // namespace

TEST(ParticleSystem, EveryPresetPlaysOutAndSwitchesItselfOff) {
  for (const char* name : particles::kAll) {
    SCOPED_TRACE(name);
    Engine engine;
    auto* go = GameObject::Create(name);
    auto* fx = go->AddComponent<ParticleSystem>();
    ASSERT_TRUE(ApplyParticlePreset(*fx, name));
    fx->Play();
    engine.Advance(0.3);
    EXPECT_GT(fx->particleCount(), 0);
    EXPECT_FALSE(Positions(fx).empty());
    engine.Advance(5.0);
    if (fx->settings().loop) {
      EXPECT_TRUE(fx->isPlaying());
      // Stopping ends the emission but leaves live particles to age out, hence the further five
      // seconds before the count is zero.
      fx->Stop();
      engine.Advance(5.0);
      EXPECT_EQ(fx->particleCount(), 0);
    } else {
      EXPECT_FALSE(go->activeSelf());  // pooled effects turn off once done
    }
  }
  Engine engine;
  auto* fx = GameObject::Create("x")->AddComponent<ParticleSystem>();
  EXPECT_FALSE(ApplyParticlePreset(*fx, "no such effect"));
}

TEST(ParticleSystem, SameSeedSameParticles) {
  auto run = [] {
    Engine engine;
    // Both runs draw from the shared random state, so each has to seed it again.
    Random::InitState(42);
    auto* fx = GameObject::Create("blood")->AddComponent<ParticleSystem>();
    ApplyParticlePreset(*fx, particles::kBlood);
    fx->Play();
    engine.Advance(0.2);
    return Positions(fx);
  };
  auto a = run(), b = run();
  // Two empty lists would also compare equal.
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
}

TEST(ParticleSystem, BurstsRatesAndTheCap) {
  Engine engine;
  auto* fx = GameObject::Create("fx")->AddComponent<ParticleSystem>();
  ParticleSettings& s = fx->settings();
  fx->Stop(true);  // it played on creation
  s.duration = 1.0f;
  // Longer than the whole test, so no particle dies and the counts simply add up.
  s.lifetime = {10, 10};
  s.bursts = {{0.5f, 7}, {0.0f, 3}};  // out of order on purpose
  s.rateOverTime = 10;
  fx->Simulate(0.1f);
  EXPECT_EQ(fx->particleCount(), 0);  // not playing yet
  fx->Play();
  // The burst at 0 gives 3 and the rate gives 2.5, of which 2 are whole.
  fx->Simulate(0.25f);
  EXPECT_EQ(fx->particleCount(), 3 + 2);
  // At 0.75 s the rate has given 7 of 7.5, so the half left over earlier was carried on. Both
  // bursts have fired.
  fx->Simulate(0.5f);
  EXPECT_EQ(fx->particleCount(), 3 + 7 + 7);
  fx->Simulate(1.0f);  // past the duration: no more emission
  EXPECT_FALSE(fx->isPlaying());
  int done = fx->particleCount();
  fx->Simulate(1.0f);
  EXPECT_EQ(fx->particleCount(), done);
  s.maxParticles = 20;
  fx->Clear();
  // Emit works on a stopped system too, but the cap still holds.
  fx->Emit(100);
  EXPECT_EQ(fx->particleCount(), 20);
  fx->Stop(true);
  EXPECT_EQ(fx->particleCount(), 0);
}

TEST(ParticleSystem, WorldSpaceParticlesStayWhenTheEmitterMoves) {
  Engine engine;
  for (bool world : {true, false}) {
    auto* fx = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    fx->settings().worldSpace = world;
    // With no speed and no time passing between the two draws, only the emitter's move can shift
    // the vertices.
    fx->settings().speed = {0, 0};
    fx->settings().lifetime = {5, 5};
    fx->settings().sizeEnd = 1;
    fx->Emit(1);
    auto before = Positions(fx);
    fx->transform()->SetPosition({3, 0, 0});
    auto after = Positions(fx);
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(before == after, world) << world;
  }
}
