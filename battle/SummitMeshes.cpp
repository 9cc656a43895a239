/*
 * Blows the tower's summit apart: the whole model is hidden and each listed part is thrown away
 * from the blast point as a physics body, then handed to FallOutOfView.
 */
#include "battle/SummitMeshes.h"

#include "battle/FallOutOfView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"

namespace {
constexpr float kMinStrength = 10.0f;
constexpr float kMaxStrength = 50.0f;
}  // namespace

void SummitMeshes::BlowAway(engine::GameObject* part, glm::vec3 direction) {
  if (!part) return;
  auto* body = part->GetComponent<engine::Rigidbody>();
  if (!body) body = part->AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(false);
  // Detached so that the part no longer moves with its former parent.
  part->transform()->SetParent(nullptr);
  body->SetConstraints(engine::RigidbodyConstraints::FreezeRotationY |
                       engine::RigidbodyConstraints::FreezeRotationZ);
  const float strength = engine::Random::Range(kMinStrength, kMaxStrength);
  const float length = glm::length(direction);
  // Distance does not weaken the throw: an offset of (2, 0, 0) becomes (1, 0, 0), then gets an
  // impulse between 10 and 50. A part right at the blast point has no direction and goes straight
  // up.
  const glm::vec3 along = length > 1e-6f ? direction / length : glm::vec3(0, 1, 0);
  const glm::vec3 at = part->transform()->position() - glm::vec3(1, 0, 0);
  body->AddForceAtPosition(along * strength, at, engine::ForceMode::Impulse);
  auto* fall = part->GetComponent<FallOutOfView>();
  if (!fall) fall = part->AddComponent<FallOutOfView>();
  fall->body = body;
}

void SummitMeshes::Explode(glm::vec3 pos) {
  if (engine::GameObject* whole = summit.get()) whole->SetActive(false);
  for (auto& part : listMeshes)
    if (engine::GameObject* go = part.get()) BlowAway(go, go->transform()->position() - pos);
}
