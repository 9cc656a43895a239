/*
 * Drives small scene components by advancing simulated time and reading back active flags, poses
 * and pool counts. Delays are tested by looking shortly before and shortly after the moment they
 * should end, so changing a default in a component moves these numbers too. Several components act
 * when their object is switched on, which is why tests turn objects off and on again to restart
 * them. Prefabs and the object pool are reached through static calls, so tests that register a
 * prefab clear the registry themselves.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Prefabs.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "util/AutoDestructor.h"
#include "util/AutoDestructorFX.h"
#include "util/CameraController.h"
#include "util/ForceBar.h"
#include "util/LookAtCamera.h"
#include "util/PrefabStorage.h"
#include "util/PresetPositioner.h"
#include "util/PurchaseParticles.h"
#include "util/Spinner.h"

using engine::GameObject;
using engine::Ref;

namespace {

class SceneBehavioursTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Debug::SetLogEnabled(false);
    engine::Debug::ClearCaptured();
  }
  void Advance(double seconds) { engine.Advance(seconds); }
  engine::Engine engine;
};

// Makes angles and positions that went through rotation maths comparable with ==.
glm::vec3 Rounded(glm::vec3 v) { return glm::round(v * 1000.0f) / 1000.0f; }

}  // namespace

TEST_F(SceneBehavioursTest, AutoDestructorActsAfterItsDelayUnlessSwitchedOffFirst) {
  auto* go = GameObject::Create("fx");
  go->AddComponent<AutoDestructor>();
  // The default delay lies between the two checks, at 1.45 s and 1.55 s.
  Advance(1.45);
  EXPECT_TRUE(go->activeSelf());
  Advance(0.1);
  EXPECT_FALSE(go->activeSelf());

  go->SetActive(true);  // a fresh delay from now
  Advance(1.0);
  // Counting from the fresh start, the first delay would end at about 1.5 s. Switching off and on
  // at 1.0 s moves the end to about 2.5 s, so the object is still on at 2.0 s and off at 2.55 s.
  go->SetActive(false);
  go->SetActive(true);
  Advance(1.0);
  EXPECT_TRUE(go->activeSelf());  // the first delay was cancelled
  Advance(0.55);
  EXPECT_FALSE(go->activeSelf());
}

TEST_F(SceneBehavioursTest, AutoDestructorReturnsToThePoolOrDestroys) {
  engine::Prefabs::Register("Spark", [](engine::Transform* parent) {
    auto* go = GameObject::Create("Spark", parent);
    auto* d = go->AddComponent<AutoDestructor>();
    d->typeDestroy = AutoDestructor::TypeDestroy::PutToPool;
    d->timeDestroy = 0.5f;
    return go;
  });
  GameObject* spark = engine::ObjectPool::Instance().Spawn("Spark");
  ASSERT_NE(spark, nullptr);
  Advance(0.6);
  EXPECT_FALSE(spark->activeSelf());
  EXPECT_EQ(engine::ObjectPool::Instance().pooledCount("Spark"), 1);
  // Getting the same pointer back proves that the pool handed out the stored object instead of
  // building a second one.
  EXPECT_EQ(engine::ObjectPool::Instance().Spawn("Spark"), spark);  // reused, and timed again
  Advance(0.6);
  EXPECT_FALSE(spark->activeSelf());
  // The registry is not part of the fixture, so the entry would otherwise remain for later tests.
  engine::Prefabs::Clear();

  auto* go = GameObject::Create("debris");
  auto* d = go->AddComponent<AutoDestructor>();
  d->typeDestroy = AutoDestructor::TypeDestroy::Destroy;
  // A Ref turns false once its object is destroyed, whereas the raw pointer would dangle and could
  // not be tested.
  Ref<GameObject> ref = go;
  Advance(1.6);
  EXPECT_FALSE(ref);
}

TEST_F(SceneBehavioursTest, SpinnerTurnsFromItsAnglesAtItsRate) {
  auto* go = GameObject::Create("coin");
  go->transform()->SetEulerAngles({0, 30, 0});
  auto* spinner = go->AddComponent<Spinner>();
  Advance(0.5);
  // The default rate follows from the numbers: 30 to 90 degrees in half a second is 120 degrees
  // per second about y.
  EXPECT_EQ(Rounded(go->transform()->eulerAngles()), glm::vec3(0, 90, 0));
  spinner->rotationSpeed = {0, 0, 90};
  // The angles are reset while the object is off, so the spinner starts from zero when it comes
  // back on: 90 degrees per second for 0.5 s gives 45 about z, with nothing left of the earlier y
  // turn.
  go->SetActive(false);
  go->transform()->SetEulerAngles({0, 0, 0});
  go->SetActive(true);
  Advance(0.5);
  EXPECT_EQ(Rounded(go->transform()->eulerAngles()), glm::vec3(0, 0, 45));
}

TEST_F(SceneBehavioursTest, PresetPositionerAppliesItsPoseWhenSwitchedOn) {
  auto* parent = GameObject::Create("parent");
  // The offset parent keeps local and world positions apart: local (1, 2, 3) is (11, 2, 3) in the
  // world.
  parent->transform()->SetPosition({10, 0, 0});
  auto* go = GameObject::Create("child", parent->transform());
  go->SetActive(false);
  auto* preset = go->AddComponent<PresetPositioner>();
  preset->presetPosition = {1, 2, 3};
  preset->presetRotation = {0, 90, 0};
  preset->presetScale = {2, 2, 2};

  go->SetActive(true);  // canSet is off
  EXPECT_EQ(go->transform()->localPosition(), glm::vec3(0));

  preset->canSet = true;
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(go->transform()->localPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(Rounded(go->transform()->localEulerAngles()), glm::vec3(0, 90, 0));
  EXPECT_EQ(go->transform()->localScale(), glm::vec3(2));

  // The same preset is now read as a world position, so the parent's offset of 10 must not be
  // added.
  preset->isLocally = false;
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(Rounded(go->transform()->position()), glm::vec3(1, 2, 3));

  go->transform()->SetPosition({4, 5, 6});
  // Works the other way round from switching on: the object's current position is stored into the
  // preset.
  preset->SetPosition();
  EXPECT_EQ(Rounded(preset->presetPosition), glm::vec3(4, 5, 6));
}

TEST_F(SceneBehavioursTest, PrefabStorageKeepsOneStore) {
  auto* a = GameObject::Create("a")->AddComponent<PrefabStorage>();
  EXPECT_EQ(PrefabStorage::Instance(), a);
  auto* b = GameObject::Create("b")->AddComponent<PrefabStorage>();
  auto* c = GameObject::Create("c")->AddComponent<PrefabStorage>();
  EXPECT_EQ(PrefabStorage::Instance(), c);  // the newest registers itself
  // The newest store was the registered one. Once it is gone, the next Instance() call has to
  // search, and finds both a and b.
  engine::Destroy(c->gameObject());
  Advance(1 / 60.0);
  // Taken before the lookup, because Instance() removes the surplus store and b cannot be used
  // after that.
  Ref<GameObject> second = b->gameObject();
  EXPECT_EQ(PrefabStorage::Instance(), a);  // none registered: the first found stays
  Advance(1 / 60.0);
  EXPECT_FALSE(second);
  std::vector<std::string> warnings;
  for (auto& e : engine::Debug::Captured())
    if (e.level == engine::LogLevel::Warning) warnings.push_back(e.text);
  // Exactly one warning: adding b and c logged none, only the search that found two stores did.
  EXPECT_EQ(warnings,
            (std::vector<std::string>{"There shouldn't be more than one PrefabStorage!"}));
}

TEST_F(SceneBehavioursTest, ForceBarReadsTheValueUnderTheHandle) {
  auto* bar = GameObject::Create("bar")->AddComponent<ForceBar>();
  auto* handle = GameObject::Create("handle");
  bar->handle = handle;
  bar->MinPosition = 0;
  bar->MaxPosition = 500;  // five parts of 100
  struct Case {
    // With parts of 100, 99 falls in part 0, 100 in part 1 and 250 in part 2. Positions outside
    // the bar count as the nearest end, so -30 gives part 0 and 620 gives part 4.
    float x;
    int expected;
  } cases[] = {{0, 2},   {99, 2},  {100, 4}, {250, 6}, {399, 4},
               {450, 2}, {500, 2}, {620, 2}, {-30, 2}};
  for (auto& c : cases) {
    handle->transform()->SetLocalPosition({c.x, 0, 0});
    EXPECT_EQ(bar->GetValue(), c.expected) << c.x;
  }
  // The default values read the same from both ends, so a 2 cannot tell the first part from the
  // last. Distinct values can.
  bar->values = {1, 2, 3, 4, 5};
  handle->transform()->SetLocalPosition({500, 0, 0});
  EXPECT_EQ(bar->GetValue(), 5);  // the far end counts as the last part
}

TEST_F(SceneBehavioursTest, ForceBarStopsItsHandle) {
  auto* bar = GameObject::Create("bar")->AddComponent<ForceBar>();
  auto* handle = GameObject::Create("handle");
  bar->handle = handle;
  bar->handleAnimation = engine::Tweens::LocalMoveX(handle->transform(), 500, 1.0f)
                             .SetLoops(-1, engine::LoopType::Yoyo);
  // Stopped during the first outward leg, which lasts one second. At 0.6 s a running tween would
  // still be on that leg, so an unchanged x cannot be a coincidence of the yoyo.
  Advance(0.3);
  bar->StopRunning();
  float x = handle->transform()->localPosition().x;
  EXPECT_GT(x, 0);
  Advance(0.3);
  EXPECT_EQ(handle->transform()->localPosition().x, x);
}

TEST_F(SceneBehavioursTest, LookAtCameraFacesTheWayTheMainCameraFaces) {
  auto* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<engine::Camera>();
  cameraObject->transform()->SetEulerAngles({20, 30, 0});
  auto* label = GameObject::Create("label");
  label->AddComponent<LookAtCamera>();
  Advance(1 / 60.0);
  // Neither object was moved from the origin, so there is no direction from one to the other; the
  // label can only copy the camera's forward.
  glm::vec3 want = cameraObject->transform()->forward();
  glm::vec3 got = label->transform()->forward();
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-5f);
  EXPECT_GT(label->transform()->up().y, 0.0f);  // upright, not rolled over

  // Forward is now parallel to the world's up axis, where upright has no meaning, so only the
  // facing is checked.
  cameraObject->transform()->SetEulerAngles({90, 0, 0});  // straight down
  Advance(1 / 60.0);
  got = label->transform()->forward();
  EXPECT_NEAR(got.y, -1.0f, 1e-5f);
}

TEST_F(SceneBehavioursTest, CameraControllerHoldsItsCamera) {
  auto* rig = GameObject::Create("rig");
  // The camera sits on a child and is never handed over, so the controller has to find it itself.
  auto* camera = GameObject::Create("cam", rig->transform())->AddComponent<engine::Camera>();
  auto* controller = rig->AddComponent<CameraController>();
  EXPECT_EQ(controller->Camera(), camera);
}

TEST_F(SceneBehavioursTest, FinishedEffectsGoBackToThePoolOrSwitchOff) {
  auto burst = [](engine::ParticleSystem* ps) {
    auto& s = ps->settings();
    // The five particles start at once and live exactly 0.3 s, so the effect is alive at 0.1 s and
    // over well before 0.7 s.
    s.duration = 0.2f;
    s.bursts = {{0.0f, 5}};
    s.lifetime = {0.3f, 0.3f};
  };
  engine::Prefabs::Register("Hit", [&](engine::Transform* parent) {
    auto* go = GameObject::Create("Hit", parent);
    burst(go->AddComponent<engine::ParticleSystem>());
    go->AddComponent<AutoDestructorFX>();
    return go;
  });
  GameObject* hit = engine::ObjectPool::Instance().Spawn("Hit");
  Advance(0.1);
  EXPECT_TRUE(hit->activeSelf());
  Advance(0.6);
  EXPECT_FALSE(hit->activeSelf());
  EXPECT_EQ(engine::ObjectPool::Instance().pooledCount("Hit"), 1);
  // The builder holds a reference to the local burst, so the registration must not outlive this
  // test.
  engine::Prefabs::Clear();

  auto* shop = GameObject::Create("purchase");
  auto* fx = shop->AddComponent<engine::ParticleSystem>();
  burst(fx);
  // The effect is assigned after the component was added to an active object, so it cannot be
  // relied on while the component is being added.
  shop->AddComponent<PurchaseParticles>()->fxPurchase = fx;
  Advance(0.1);
  EXPECT_TRUE(shop->activeSelf());
  Advance(0.6);
  EXPECT_FALSE(shop->activeSelf());
}
