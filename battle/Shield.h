#pragma once

#include <vector>

#include "battle/Buff.h"
#include "platform/render/MaterialPropertyBlock.h"

class DataTextureSkin;
namespace engine {
class GameObject;
class Renderer;
class TextMesh;
}  // namespace engine

// A shield pick-up: nothing beyond its arithmetic, tinted with the colour of the worn skin.
class Shield : public Buff {
 public:
  static constexpr float kAppearSeconds = 0.5f;
  static constexpr float kVanishSeconds = 0.75f;

  engine::Ref<engine::TextMesh> powerText;
  engine::Ref<engine::GameObject> shield;
  std::vector<engine::Ref<engine::Renderer>> ListRenderers;
  const ::DataTextureSkin* dataTextureSkin = nullptr;  // the standard looks when unset

  void Awake() override;
  void Start() override;
  void DoMath() override;
  void TriggerAnim() override;
  void TriggerPlayerAnim() override;
  void TriggerEnemyAnim() override;
  void TriggerAnimDamage() override;
  void TriggerRagdoll() override;

 private:
  engine::MaterialPropertyBlock propBlock;
};
