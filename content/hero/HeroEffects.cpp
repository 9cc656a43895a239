/*
 * Fills the prefab registry with one particle-effect factory per name in hero_fx. Each
 * registration keeps its preset, ending and sorting order in a closure, and the particle object is
 * built only when the registry runs that closure with a parent. The ending decides who cleans up:
 * the pool, the particle system itself, or the code that spawned the effect.
 */
#include "content/hero/HeroEffects.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"
#include "util/AutoDestructorFX.h"

namespace {

enum class Ending { BackToPool, Destroy, Never };

// The closure copies name but holds preset as a bare pointer, so pass only a string that lives as
// long as the registration.
void Effect(const std::string& name, const char* preset, Ending ending, int sortingOrder = 20) {
  engine::Prefabs::Register(name, [name, preset, ending, sortingOrder](engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    engine::ApplyParticlePreset(*ps, preset);
    ps->SetSortingOrder(sortingOrder);
    switch (ending) {
      case Ending::BackToPool:
        // The pool takes it back when its particles are done; it must stay on till then.
        ps->settings().stopAction = engine::ParticleStopAction::None;
        go->AddComponent<AutoDestructorFX>();
        break;
      case Ending::Destroy:
        ps->settings().stopAction = engine::ParticleStopAction::Destroy;
        break;
      case Ending::Never:
        ps->settings().stopAction = engine::ParticleStopAction::None;
        break;
    }
    return go;
  });
}

}  // namespace

void RegisterHeroEffects() {
  Effect(hero_fx::kBlood, engine::particles::kBlood, Ending::BackToPool);
  Effect(hero_fx::kLanding, engine::particles::kLandingDust, Ending::BackToPool, 4);
  Effect(hero_fx::kHammer, engine::particles::kHammerHit, Ending::BackToPool);
  Effect(hero_fx::kSlash, engine::particles::kHammerHit, Ending::BackToPool);
  Effect(hero_fx::kImpact, engine::particles::kSmoke, Ending::BackToPool);
  // With Never, neither a stop action nor AutoDestructorFX ends the charge, so its spawner has to.
  Effect(hero_fx::kGiantCharge, engine::particles::kCharge, Ending::Never);
  Effect(hero_fx::kGiantExplode, engine::particles::kExplosion, Ending::Destroy);
}
