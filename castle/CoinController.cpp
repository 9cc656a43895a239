/*
 * Init chains a move and a shrink into one sequence, 0.25 + 0.1 = 0.35 seconds in all, whose last
 * callback undoes both changes before the coin is pooled.
 */
#include "castle/CoinController.h"

#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"

void CoinController::Init(glm::vec3 targetPos) {
  engine::Transform* t = transform();
  const glm::vec3 start = t->position();
  engine::Tweens::Kill(t);
  engine::Tweens::NewSequence()
      .Append(engine::Tweens::Move(t, targetPos, kFlySeconds).SetEase(engine::Ease::OutQuad))
      .Append(engine::Tweens::Scale(t, 0.0f, kShrinkSeconds).SetEase(engine::Ease::InOutQuad))
      .AppendCallback([this, start] {
        transform()->SetPosition(start);
        // The shrink ends at scale 0, so without this a reused coin would stay invisible.
        transform()->SetLocalScale(glm::vec3(kRestScale));
        engine::ObjectPool::Instance().Despawn(gameObject());
      })
      .SetTarget(gameObject());
}
