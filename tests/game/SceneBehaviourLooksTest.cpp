/*
 * Runs two visual components on live scene objects and checks what they leave on the renderer or
 * particle system beside them. AutoScrollUV is given time through the engine and must shift a
 * texture offset; ParticlesController is switched on and must copy the equipped skin's colour.
 * Both signal trouble through the log and not by throwing, so the tests count captured errors as
 * well as looking at the result.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "customisation/DataTextureSkin.h"
#include "customisation/ParticlesController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/PlayerDataManager.h"
#include "progress/TypeEquipment.h"
#include "util/AutoScrollUV.h"

using engine::GameObject;

namespace {

class SceneBehaviourLooksTest : public ::testing::Test {
 protected:
  // Log capture and PlayerPrefs outlive a single test, so both are reset here. Otherwise errors or
  // equipped items left by one test would show up in the next.
  void SetUp() override {
    engine::Debug::SetLogEnabled(false);
    engine::Debug::ClearCaptured();
    engine::PlayerPrefs::Use(nullptr);
  }
  void TearDown() override { engine::PlayerPrefs::Use(nullptr); }
  // Counts the errors captured since the last ClearCaptured; a true comparison adds one. Tests
  // with several cases clear the capture at the start of each case, so the count belongs to that
  // case.
  int Errors() {
    int n = 0;
    for (const engine::LogEntry& e : engine::Debug::Captured())
      n += e.level == engine::LogLevel::Error;
    return n;
  }
  engine::Engine engine;
};

// Rounds to three decimals, so that offsets summed up over many small time steps can be compared
// exactly.
glm::vec4 Rounded(glm::vec4 v) { return glm::round(v * 1000.0f) / 1000.0f; }

}  // namespace

TEST_F(SceneBehaviourLooksTest, AutoScrollUVMovesTheTextureOffsetFromWhereItWas) {
  auto* go = GameObject::Create("water");
  auto* renderer = go->AddComponent<engine::ShapeRenderer>();
  // The first two numbers are the tiling and the last two the offset. After one second the offset
  // is 0.25 + 0.5 = 0.75 and 0 - 1 = -1.
  renderer->propertyBlock().SetColor("_MainTex_ST", {2.0f, 2.0f, 0.25f, 0.0f});
  auto* scroll = go->AddComponent<AutoScrollUV>();
  scroll->scrollSpeed = {0.5f, -1.0f};
  engine.Advance(1.0);
  // Tiling stays; the offset has moved by a second of speed.
  const glm::vec4 st = renderer->propertyBlock().GetColor("_MainTex_ST");
  EXPECT_EQ(Rounded(st), glm::vec4(2.0f, 2.0f, 0.75f, -1.0f));
  EXPECT_EQ(Errors(), 0);
}

TEST_F(SceneBehaviourLooksTest, AutoScrollUVWithoutItsMaterialLogsAndLeavesThingsAlone) {
  struct Case {
    const char* what;
    bool renderer;
    int slot;
  };
  for (Case c : {Case{"no renderer", false, 0}, Case{"slot 1", true, 1}}) {
    SCOPED_TRACE(c.what);
    engine::Debug::ClearCaptured();
    auto* go = GameObject::Create("strip");
    engine::ShapeRenderer* renderer =
        c.renderer ? go->AddComponent<engine::ShapeRenderer>() : nullptr;
    auto* scroll = go->AddComponent<AutoScrollUV>();
    scroll->targetMaterialSlot = c.slot;
    scroll->propertyName = "_BaseMap";
    scroll->scrollSpeed = {1.0f, 0.0f};
    engine.Advance(0.5);
    // One error for the whole half second. The strip of the first case is not destroyed here, so
    // it must also stay silent while the second case runs.
    EXPECT_EQ(Errors(), 1);
    if (renderer) {
      EXPECT_FALSE(renderer->propertyBlock().HasColor("_BaseMap_ST"));
    }
  }
}

TEST_F(SceneBehaviourLooksTest, ParticlesTakeTheEquippedSkinColour) {
  const DataTextureSkin& looks = DataTextureSkin::Standard();
  const glm::vec4 own{0.1f, 0.2f, 0.3f, 1.0f};
  struct Case {
    std::optional<int> equipped;
    bool withLooks;
    std::optional<int> colourOf;  // none: the effect keeps its own colour
    int errors;
  };
  // One more than the last valid index, so it is the smallest id with no colour.
  const int past = static_cast<int>(looks.skinColors.size());
  for (Case c :
       {Case{3, true, 3, 0}, Case{0, true, 0, 0}, Case{std::nullopt, true, std::nullopt, 1},
        Case{past, true, std::nullopt, 1}, Case{3, false, std::nullopt, 0}}) {
    SCOPED_TRACE(c.equipped ? *c.equipped : -1);
    engine::Debug::ClearCaptured();
    // Wipes what the previous case equipped before the new manager is made; the nullopt case
    // depends on nothing being stored.
    engine::PlayerPrefs::DeleteAll();
    GameObject::Create("PlayerDataManager")->AddComponent<PlayerDataManager>();
    if (c.equipped) PlayerDataManager::Instance()->SetIdEquipSkin(TypeEquipment::Skin, *c.equipped);

    auto* go = GameObject::Create("fxSkin");
    // Kept inactive while its fields are filled in. The controller must find its particle system
    // and looks already set when SetActive(true) wakes it.
    go->SetActive(false);
    auto* fx = go->AddComponent<engine::ParticleSystem>();
    fx->settings().startColor = own;
    auto* controller = go->AddComponent<ParticlesController>();
    controller->particle = fx;
    controller->dataTextureSkin = c.withLooks ? &looks : nullptr;
    go->SetActive(true);

    // Without looks the effect keeps its own colour and logs nothing, while a missing or
    // out-of-range id keeps the colour and logs one error.
    EXPECT_EQ(fx->settings().startColor, c.colourOf ? looks.skinColors[*c.colourOf] : own);
    EXPECT_EQ(Errors(), c.errors);
  }
}
