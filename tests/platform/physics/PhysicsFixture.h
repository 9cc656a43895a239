#pragma once

#include <string>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace engine::test {

// A fresh engine per test, with helpers for the few kinds of objects physics tests need.
class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() { LayerMask::ResetLayerNames(); }

  static BoxCollider* Box(const std::string& name, glm::vec3 position, glm::vec3 size,
                          int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->SetLayer(layer);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
  }

  static Rigidbody* Ball(const std::string& name, glm::vec3 position, float radius = 0.5f) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->AddComponent<SphereCollider>()->SetRadius(radius);
    return go->AddComponent<Rigidbody>();
  }

  // The standard floor: top face at y = 0.
  static BoxCollider* Floor(int layer = 0) {
    return Box("Floor", {0, -0.5f, 0}, {40, 1, 40}, layer);
  }

  // Whole physics steps of the engine's fixed step, one frame each.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(engine.clock().fixedDeltaTime);
  }

  PhysicsWorld& world() { return engine.System<PhysicsWorld>(); }

  Engine engine;
};

}  // namespace engine::test
