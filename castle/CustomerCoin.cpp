/*
 * Plays one payout coin's whole life as a single tween sequence: pop up, hold, fade out, return to
 * the pool. With a sprite it lasts 0.3 + 0.5 + 0.2 = 1 second; without one the fade is skipped and
 * the coin goes back after 0.8.
 */
#include "castle/CustomerCoin.h"

#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"

void CustomerCoin::PlayTween(glm::vec3 target) {
  engine::Transform* t = transform();
  // A reused coin may still carry tweens, and they are killed under both targets because the
  // sequence below is bound to the game object, not the transform.
  engine::Tweens::Kill(t);
  engine::Tweens::Kill(gameObject());
  const glm::vec3 scale = t->localScale();
  engine::Ref<engine::SpriteRenderer> sprite = spriteRenderer.get();
  if (sprite) sprite->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
  engine::Sequence sequence = engine::Tweens::NewSequence();
  sequence.Append(engine::Tweens::Scale(t, kPopScale, kPopSeconds).SetEase(engine::Ease::OutBack))
      .Join(engine::Tweens::Move(t, target, kPopSeconds).SetEase(engine::Ease::OutQuad))
      .AppendInterval(kPauseSeconds);
  if (sprite)
    sequence.Append(engine::Tweens::To(
                        gameObject(), [sprite] { return sprite ? sprite->color().a : 0.0f; },
                        [sprite](float a) {
                          if (engine::SpriteRenderer* s = sprite.get())
                            s->SetColor({1.0f, 1.0f, 1.0f, a});
                        },
                        0.0f, kFadeSeconds)
                        .SetEase(engine::Ease::OutQuad));
  sequence
      .AppendCallback([this, scale] {
        // The pop leaves the coin at scale 2, so the starting scale is put back before the pool
        // can hand it out again.
        transform()->SetLocalScale(scale);
        engine::ObjectPool::Instance().Despawn(gameObject());
      })
      .SetTarget(gameObject());
}
