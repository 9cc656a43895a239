#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
}

// Holds the shared objects the end-of-level code shows and hides. One store is wanted; extra
// ones found when none is registered are destroyed.
class PrefabStorage : public engine::Component {
 public:
  static PrefabStorage* Instance();

  void Awake() override;
  void OnDestroy() override;

  engine::Ref<engine::GameObject> fxWinPrefab;  // the win effect
};
