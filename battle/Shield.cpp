/*
 * Adds a tinted model and its own appear and vanish animations to the shared buff behaviour, to
 * which the other calls are passed straight on. Start colours the renderers and label and grows
 * the model; TriggerEnemyAnim shrinks it, then takes the pick-up off its floor and deactivates it.
 */
#include "battle/Shield.h"

#include "battle/Floor.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/Tweens.h"
#include "services/SoundManager.h"

void Shield::Awake() { propBlock = engine::MaterialPropertyBlock(); }

void Shield::Start() {
  // Set before Buff::Start so that the label is already in place when the base start runs.
  PowerText = powerText;
  Buff::Start();
  glm::vec4 tint = WornSkinColor(dataTextureSkin);
  for (auto& ref : ListRenderers) {
    engine::Renderer* renderer = ref.get();
    if (!renderer) continue;
    // Loading the renderer's current block first keeps its other overrides; only the albedo colour
    // is replaced. The one block is reloaded for each renderer.
    renderer->GetPropertyBlock(propBlock);
    propBlock.SetColor(engine::Renderer::kAlbedoColor, tint);
    renderer->SetPropertyBlock(propBlock);
  }
  if (engine::TextMesh* label = powerText.get()) label->SetColor(tint);
  if (engine::GameObject* model = shield.get()) Appear(model->transform(), kAppearSeconds);
}

void Shield::DoMath() { Buff::DoMath(); }
void Shield::TriggerAnim() { Buff::TriggerAnim(); }
void Shield::TriggerPlayerAnim() { Buff::TriggerPlayerAnim(); }
void Shield::TriggerAnimDamage() { Buff::TriggerAnimDamage(); }
void Shield::TriggerRagdoll() { Buff::TriggerRagdoll(); }

void Shield::TriggerEnemyAnim() {
  Buff::TriggerEnemyAnim();
  if (engine::TextMesh* label = powerText.get()) label->SetText("");
  startTween.Kill();
  if (SoundManager* s = SoundManager::Instance()) s->PlayFxSound(SoundManager::GameSound::PowerUp);
  engine::Ref<Shield> self = this;
  auto vanish = [self] {
    Shield* pickUp = self.get();
    if (!pickUp) return;
    if (Floor* f = pickUp->floor.get()) f->RemoveFromList(pickUp);
    pickUp->gameObject()->SetActive(false);
  };
  engine::GameObject* model = shield.get();
  // With no model there is no tween to wait for, so the pick-up is removed at once.
  if (!model) return vanish();
  engine::Tweens::Kill(model);  // the appearance may still be running
  engine::Tweens::Scale(model->transform(), 0.0f, kVanishSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete(vanish);
}
