#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

namespace {

// A component with a little per-frame work, like the game's followers and timers.
struct Spinner : engine::Component {
  float angle = 0.0f;
  void Update() override {
    angle += 90.0f * (1.0f / 60.0f);
    if (angle > 360.0f) angle -= 360.0f;
  }
};

// One frame of a busy scene: 1,000 objects each updating a component and 500 tweens running
// (endless yoyo moves and scales, so none completes while measured). Target: under 0.5 ms.
void BM_FrameWithObjectsAndTweens(benchmark::State& state) {
  engine::Engine engine;
  engine::Tweens::SetCapacity(600, 50);
  for (int i = 0; i < 1000; ++i) {
    engine::GameObject* go = engine::GameObject::Create("object");
    go->AddComponent<Spinner>();
    if (i % 2 == 0) {
      engine::Transform* t = go->transform();
      if (i % 4 == 0)
        engine::Tweens::Move(t, glm::vec3(i * 0.01f, 5.0f, 0.0f), 1.0f + i * 0.001f)
            .SetLoops(-1, engine::LoopType::Yoyo);
      else
        engine::Tweens::Scale(t, 1.5f, 0.5f + i * 0.001f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
  }
  engine.Step(1.0f / 60.0f);
  for (auto _ : state) engine.Step(1.0f / 60.0f);
  state.counters["tweens"] = engine.System<engine::TweenManager>().tweenerCount();
}
BENCHMARK(BM_FrameWithObjectsAndTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
