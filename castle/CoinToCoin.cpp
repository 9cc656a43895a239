/*
 * Plays one coin flight as a single sequence of fade, pause and move, 0.2 + 0.2 + 0.5 = 0.9
 * seconds, and pools the coin at the end. Without a sprite the fade is left out and the flight
 * takes 0.7 seconds.
 */
#include "castle/CoinToCoin.h"

#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"

void CoinToCoin::PlayTween(glm::vec3 target) {
  engine::SpriteRenderer* sprite = spriteRenderer.get();
  engine::Transform* t = transform();
  // Tweens may be registered under the transform or, like the sequence below, under the game
  // object, so both are cleared before a new flight.
  engine::Tweens::Kill(t);
  engine::Tweens::Kill(gameObject());
  const glm::vec3 start = t->position();
  engine::Sequence sequence = engine::Tweens::NewSequence();
  if (sprite) {
    // Hidden before the fade is built, since the fade reads its starting alpha from the sprite.
    sprite->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    // The fade's callbacks run later, so they hold a Ref and check it at each step instead of
    // keeping the raw pointer.
    engine::Ref<engine::SpriteRenderer> ref = sprite;
    sequence.Append(engine::Tweens::To(
        gameObject(), [ref] { return ref ? ref->color().a : 1.0f; },
        [ref](float a) {
          if (engine::SpriteRenderer* s = ref.get()) s->SetColor({1.0f, 1.0f, 1.0f, a});
        },
        1.0f, kFadeSeconds));
  }
  sequence.AppendInterval(kPauseSeconds)
      .Append(engine::Tweens::Move(t, target, kFlySeconds).SetEase(engine::Ease::OutQuad))
      .AppendCallback([this, start] {
        // Back to its start state for the next flight.
        transform()->SetPosition(start);
        engine::ObjectPool::Instance().Despawn(gameObject());
      })
      .SetTarget(gameObject());
}
