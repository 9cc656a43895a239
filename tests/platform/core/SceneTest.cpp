/*
 * Checks scene loading and unloading against a small build list, and the reuse of pooled prefab
 * instances. Each scene's loader creates one root object named after the scene, so finding that
 * object, or a Ref to it turning null, shows whether the scene's contents exist. Asynchronous
 * operations finish only as the engine is stepped, so their state is read before and after each
 * step.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Prefabs.h"

using namespace engine;

namespace {

struct Marker : Component {
  int enables = 0;
  void OnEnable() override { ++enables; }
};

std::vector<SceneDefinition> BuildList() {
  std::vector<SceneDefinition> list;
  // The position in this list is the build index: Start is 0, Master 1 and Lobby 2.
  for (const char* name : {"Start", "Master", "Lobby"})
    list.push_back({name, [name](Scene&) { GameObject::Create(std::string(name) + "Root"); }});
  return list;
}

}  // namespace

TEST(Scenes, AsyncLoadCompletesOnALaterFrame) {
  Engine engine;
  engine.scenes().SetBuildList(BuildList());
  engine.scenes().LoadScene(1);
  auto op = engine.scenes().LoadSceneAsync(2, LoadSceneMode::Additive);
  ASSERT_TRUE(op);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(engine.scenes().sceneCount(), 1);
  engine.Step(1 / 60.0f);
  EXPECT_TRUE(op->isDone());
  ASSERT_EQ(engine.scenes().sceneCount(), 2);
  EXPECT_EQ(engine.scenes().GetSceneAt(1)->buildIndex(), 2);
  EXPECT_NE(GameObject::Find("LobbyRoot"), nullptr);
  // Additive loads keep the active scene.
  EXPECT_EQ(engine.scenes().GetActiveScene()->buildIndex(), 1);
}

TEST(Scenes, SlowLoadsReportProgressAndInPlaceReplacesAllButKeptObjects) {
  Engine engine;
  engine.scenes().SetBuildList(BuildList());
  engine.scenes().LoadScene(0);
  GameObject* kept = GameObject::Create("Kept");
  engine.DontDestroyOnLoad(kept);
  Ref<GameObject> startRoot = GameObject::Find("StartRoot");
  engine.scenes().SetLoadFrames(4);
  // With four load frames, the single step leaves the load partly done, and the advance of 3/60 s
  // supplies the remaining three frames.
  auto op = engine.scenes().LoadSceneAsync(1, LoadSceneMode::Single);
  engine.Step(1 / 60.0f);
  EXPECT_GT(op->progress(), 0.0f);
  EXPECT_FALSE(op->isDone());
  engine.Advance(3 / 60.0);
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(startRoot);
  EXPECT_EQ(engine.scenes().sceneCount(), 1);
  EXPECT_EQ(GameObject::Find("Kept"), kept);
}

TEST(Scenes, UnloadDestroysTheSceneObjects) {
  Engine engine;
  engine.scenes().SetBuildList(BuildList());
  engine.scenes().LoadScene(1);
  engine.scenes().LoadScene(2, LoadSceneMode::Additive);
  Ref<GameObject> lobby = GameObject::Find("LobbyRoot");
  // The 2 is Lobby's build index, not its position among loaded scenes, which would be 1.
  auto op = engine.scenes().UnloadSceneAsync(2);
  engine.Step(1 / 60.0f);
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(lobby);
  EXPECT_EQ(engine.scenes().sceneCount(), 1);
  EXPECT_EQ(engine.scenes().LoadSceneAsync(9), nullptr);  // not in the build list
}

TEST(Pool, DespawnedInstancesAreReusedAndReEnabled) {
  Engine engine;
  Prefabs::Register("Coin", [](Transform* parent) {
    GameObject* go = GameObject::Create("Coin", parent);
    go->AddComponent<Marker>();
    return go;
  });
  auto& pool = ObjectPool::Instance();
  GameObject* a = pool.Spawn("Coin", glm::vec3(1, 2, 3));
  EXPECT_EQ(a->transform()->position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(a->GetComponent<Marker>()->enables, 1);
  pool.Despawn(a);
  EXPECT_FALSE(a->activeSelf());
  GameObject* b = pool.Spawn("Coin", glm::vec3(0));
  // Getting the same pointer back proves reuse; the enable count of 2 on the next line comes from
  // one OnEnable at creation and one at respawn.
  EXPECT_EQ(a, b);
  EXPECT_EQ(b->GetComponent<Marker>()->enables, 2);
  EXPECT_EQ(pool.Spawn("Nope", glm::vec3(0)), nullptr);
  // The factory was registered through a static call and not on the engine, so it is removed here
  // explicitly.
  Prefabs::Clear();
}
