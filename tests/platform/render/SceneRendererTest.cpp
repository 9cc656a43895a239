/*
 * Checks what renderers produce, both through SceneRenderer::DrawWorld and by calling a renderer's
 * own methods directly. Each test creates its Engine first, because the objects are made in the
 * current one and DrawWorld is handed that engine. Probes paint nothing and log their names in the
 * shared list drawn, which has to be cleared before each use. Tests of real renderers read back
 * colours, vertices, commands or texts, with screen positions worked out at 96 pixels a unit.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderView.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

using namespace engine;

namespace {

std::vector<std::string> drawn;

struct Probe : Renderer {
  void Draw(RenderContext&) override { drawn.push_back(gameObject()->name()); }
};

Probe* Make(const char* name, glm::vec3 pos, int order = 0) {
  auto* p = GameObject::Create(name)->AddComponent<Probe>();
  p->transform()->SetPosition(pos);
  p->SetSortingOrder(order);
  return p;
}

// Sits at z -10 looking towards +z, so a larger z is further away; the 10 is half the height of
// the view.
RenderView Camera() { return RenderView::Orthographic({0, 0, -10}, 10); }

}  // namespace

TEST(SceneRenderer, DrawsVisibleRenderersBySortingOrderThenFarToNear) {
  Engine engine;
  drawn.clear();
  Make("near", {0, 0, -2});
  Make("far", {0, 0, 5});
  // Top and bottom share z -5, nearer than the rest, so only the sorting order can put them at
  // opposite ends.
  Make("top", {0, 0, -5}, 3);
  Make("bottom", {0, 0, -5}, -1);
  // Equal depth and order: these two have to stay in the order they were created.
  Make("tie-first", {1, 0, 1});
  Make("tie-second", {-1, 0, 1});
  // The next five each fail one condition for being drawn: own visibility, own enabled flag, own
  // active flag, an active parent, and a layer in the culling mask.
  Make("hidden", {0, 0, 0})->SetVisible(false);
  Make("disabled", {0, 0, 0})->SetEnabled(false);
  GameObject* off = Make("inactive", {0, 0, 0})->gameObject();
  off->SetActive(false);
  auto* parent = GameObject::Create("parent");
  Make("child of inactive", {0, 0, 0})->transform()->SetParent(parent->transform());
  parent->SetActive(false);
  Make("culled", {0, 0, 0})->gameObject()->SetLayer(5);

  RenderView view = Camera();
  view.cullingMask = ~(1 << 5);
  DrawList list;
  Painter painter(list);
  int n = SceneRenderer::DrawWorld(engine, view, painter);
  EXPECT_EQ(drawn,
            (std::vector<std::string>{"bottom", "far", "tie-first", "tie-second", "near", "top"}));
  EXPECT_EQ(n, 6);
}

TEST(Renderer, PropertyBlockColoursOverrideAndDissolveFades) {
  Engine engine;
  auto* r = GameObject::Create("r")->AddComponent<ShapeRenderer>();
  r->SetColor({0.2f, 0.4f, 0.6f, 1});
  EXPECT_EQ(r->drawColor(), glm::vec4(0.2f, 0.4f, 0.6f, 1));
  struct Case {
    const char* name;
    glm::vec4 expected;
  };
  MaterialPropertyBlock block;
  block.SetColor(Renderer::kColor, {0, 0, 1, 1});
  r->SetPropertyBlock(block);
  EXPECT_EQ(r->drawColor(), glm::vec4(0, 0, 1, 1));
  // Earlier keys stay in the block, so each check shows precedence: kBaseColor wins over kColor,
  // and kAlbedoColor over both.
  block.SetColor(Renderer::kBaseColor, {0, 1, 0, 1});
  r->SetPropertyBlock(block);
  EXPECT_EQ(r->drawColor(), glm::vec4(0, 1, 0, 1));
  block.SetColor(Renderer::kAlbedoColor, {1, 0, 0, 1});
  r->SetPropertyBlock(block);
  EXPECT_EQ(r->drawColor(), glm::vec4(1, 0, 0, 1));
  MaterialPropertyBlock read;
  r->GetPropertyBlock(read);
  EXPECT_TRUE(read.HasColor(Renderer::kAlbedoColor));
  EXPECT_FALSE(read.HasFloat(Renderer::kDissolve));

  // Solid while it warms up, then fading out over the last third; never coming back.
  struct Step {
    float t;
    bool solid;
  };
  const Step steps[] = {{0.0f, true},  {0.25f, true},  {0.5f, true},
                        {0.8f, false}, {0.95f, false}, {1.0f, false}};
  // Starts above full alpha so that the first comparison passes.
  float last = 2.0f;
  for (const Step& st : steps) {
    // Changed in place, without another SetPropertyBlock. The red albedo colour stays set, which
    // is why pure red stands for not yet warmed below.
    r->propertyBlock().SetFloat(Renderer::kDissolve, st.t);
    glm::vec4 c = r->drawColor();
    EXPECT_LE(c.a, last) << st.t;
    EXPECT_EQ(c.a == 1.0f, st.solid) << st.t;
    if (st.t > 0) {
      EXPECT_NE(glm::vec3(c), glm::vec3(1, 0, 0)) << st.t;  // warmed
    }
    last = c.a;
  }
  EXPECT_EQ(last, 0.0f);
  r->propertyBlock().SetFloat(Renderer::kDissolve, 7.0f);  // out of range clamps
  EXPECT_EQ(r->drawColor().a, 0.0f);
}

TEST(TextMesh, LabelsLandOnTheirWorldPointAtTheirWorldSize) {
  Engine engine;
  auto* label = GameObject::Create("power")->AddComponent<TextMesh>();
  label->transform()->SetPosition({2, 3, 0});
  label->SetText("128");
  label->SetFontSize(1.5f);
  RenderView view = Camera();  // 1920 px for 20 units: 96 px a unit
  DrawList list;
  Painter painter(list);
  SceneRenderer::DrawWorld(engine, view, painter);
  ASSERT_EQ(list.texts.size(), 1u);
  const TextItem& t = list.texts[0];
  EXPECT_EQ(t.text, "128");
  // World y points up and screen y down, so height is subtracted: (2, 3) lands at 540 + 192 = 732
  // and 960 - 288 = 672.
  EXPECT_NEAR(t.position.x, 540 + 2 * 96, 0.01f);
  EXPECT_NEAR(t.position.y, 960 - 3 * 96, 0.01f);
  EXPECT_NEAR(t.pixelSize, 1.5f * 96, 0.01f);
  EXPECT_GT(t.outlineWidth, 0.0f);
}

TEST(ShapeRenderer, EveryShapeDrawsInsideItsProjectedBounds) {
  Engine engine;
  const ShapeKind kinds[] = {ShapeKind::Box,      ShapeKind::Sphere,      ShapeKind::Capsule,
                             ShapeKind::Cylinder, ShapeKind::RoundedRect, ShapeKind::Circle,
                             ShapeKind::Polygon,  ShapeKind::Line};
  RenderView view = Camera();
  for (ShapeKind k : kinds) {
    SCOPED_TRACE(static_cast<int>(k));
    auto* go = GameObject::Create("s");
    auto* s = go->AddComponent<ShapeRenderer>();
    s->SetShape(k);
    s->SetSize({2, 2, 2});
    s->SetPoints({{-1, -1}, {1, -1}, {0, 1}});
    // An outline could reach past the shape and upset the limit checked below, where the corner of
    // a 2 × 2 square lies 1.42 units out, against 1.5 allowed.
    s->SetOutlineWidth(0);
    go->transform()->SetPosition({1, 1, 0});
    go->transform()->SetEulerAngles({0, 0, 30});
    DrawList list;
    Painter painter(list);
    RenderContext ctx{view, painter};
    s->Draw(ctx);
    ASSERT_FALSE(list.vertices.empty());
    // Everything within the shape's reach around its centre (96 px a unit, ~1.5 units).
    for (const DrawVertex& v : list.vertices)
      EXPECT_LE(glm::distance(v.position, glm::vec2(540 + 96, 960 - 96)), 96 * 1.5f + 2);
    Destroy(go);
    engine.Step(1 / 60.0);
  }
}

TEST(SpriteRenderer, TilingAndOffsetRepeatTheSpriteAcrossItsQuad) {
  Engine engine;
  auto* sprite = GameObject::Create("clouds")->AddComponent<SpriteRenderer>();
  sprite->SetSprite("glow");
  sprite->SetSize({4, 2});
  RenderView view = Camera();
  struct Case {
    glm::vec4 st;
    size_t quads;
  };
  // st holds the repeats in x and y and the offset in z and w. Two repeats from 0.25 run to 2.25
  // and are cut at 1 and 2, giving three pieces; half a tile of offset both ways gives 2 × 2.
  const Case cases[] = {{{1, 1, 0, 0}, 1},
                        {{2, 1, 0, 0}, 2},
                        {{2, 1, 0.25f, 0}, 3},
                        {{1, 1, 0.5f, 0.5f}, 4},
                        {{3, 2, 0, 0}, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.st.x << "," << c.st.y << "," << c.st.z << "," << c.st.w);
    sprite->propertyBlock().SetColor("_MainTex_ST", c.st);
    DrawList list;
    Painter painter(list);
    RenderContext ctx{view, painter};
    sprite->Draw(ctx);
    EXPECT_EQ(list.vertices.size(), c.quads * 4);
    float area = 0;
    for (size_t q = 0; q + 3 < list.vertices.size(); q += 4) {
      glm::vec2 a = list.vertices[q].position, b = list.vertices[q + 2].position;
      area += std::abs((b.x - a.x) * (b.y - a.y));
    }
    EXPECT_NEAR(area, 4 * 96 * 2 * 96, 1.0f);  // the tiles cover the quad exactly once
    // Each tile is cut at whole repeats and keeps its uvs within 0 to 1, so nothing depends on the
    // texture wrapping round.
    for (const DrawVertex& v : list.vertices) {
      EXPECT_GE(v.uv.x, -1e-4f);
      EXPECT_LE(v.uv.x, 1 + 1e-4f);
      EXPECT_GE(v.uv.y, -1e-4f);
      EXPECT_LE(v.uv.y, 1 + 1e-4f);
    }
  }
}

TEST(ShapeRenderer, ABoxShowsItsBlockTextureOnTheFaceTowardsTheViewer) {
  Engine engine;
  auto* box = GameObject::Create("block figure")->AddComponent<ShapeRenderer>();
  box->SetSize({2, 2, 2});
  box->transform()->SetEulerAngles({0, 20, 0});  // the front face and one side in view
  box->propertyBlock().SetTexture("_BaseMap", "coin");
  RenderView view = Camera();
  DrawList list;
  Painter painter(list);
  RenderContext ctx{view, painter};
  box->Draw(ctx);
  ASSERT_EQ(list.commands.back().texture.sprite, "coin");
  // The texture goes on as the last command, after the faces, so that it lies over them.
  const DrawCommand& decal = list.commands.back();
  // Upright: the first corner is the top left one.
  const DrawVertex& tl = list.vertices[list.indices[decal.firstIndex]];
  EXPECT_EQ(tl.uv, glm::vec2(0, 0));
  for (int i = decal.firstIndex; i < decal.firstIndex + decal.indexCount; ++i) {
    const DrawVertex& v = list.vertices[list.indices[i]];
    EXPECT_GE(v.position.x + 1e-3f, tl.position.x);
    EXPECT_GE(v.position.y + 1e-3f, tl.position.y);
  }
  // With the block emptied no command may carry a texture, which shows that the picture came from
  // the block alone.
  box->propertyBlock().Clear();
  DrawList plain;
  Painter p2(plain);
  RenderContext c2{view, p2};
  box->Draw(c2);
  for (const DrawCommand& c : plain.commands) EXPECT_TRUE(c.texture.empty());
}

TEST(SceneRenderer, SkipsRenderersWhoseBoundsLieOffTheScreen) {
  // The view is 10 units high and 5.625 wide each side of the centre (9:16).
  struct Bounded : Probe {
    float radius = 1.0f;
    // Returning true says that center and r hold a bounding sphere to cull by; a plain Probe does
    // not override this.
    bool WorldBounds(glm::vec3& center, float& r) const override {
      center = transform()->position();
      r = radius;
      return true;
    }
  };
  Engine engine;
  drawn.clear();
  auto make = [](const char* name, glm::vec3 pos, float radius) {
    auto* b = GameObject::Create(name)->AddComponent<Bounded>();
    b->transform()->SetPosition(pos);
    b->radius = radius;
  };
  make("centre", {0, 0, 0}, 1);
  make("far-right", {30, 0, 0}, 1);
  make("far-above", {0, 40, 0}, 1);
  // 6.2 - 1 = 5.2 is inside the half width of 5.625, though the centre is outside.
  make("edge-overlapping", {6.2f, 0, 0}, 1);  // its sphere reaches into the view
  // -25 + 20 = -5, well inside the lower edge at -10.
  make("large-off-centre", {0, -25, 0}, 20);  // big enough to reach in
  Make("unbounded-far", {100, 100, 0});       // no bounds: always drawn
  DrawList list;
  Painter painter(list);
  RenderView view = Camera();
  int n = SceneRenderer::DrawWorld(engine, view, painter);
  // Sorted by name because only who was drawn matters here, not the order.
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(drawn, (std::vector<std::string>{"centre", "edge-overlapping", "large-off-centre",
                                             "unbounded-far"}));
  EXPECT_EQ(n, 4);

  // A perspective view culls by the size at the sphere's depth.
  drawn.clear();
  // 60 degrees open to about 10 × tan 30° = 5.8 units from the axis at depth 10, while the sphere
  // of far-above starts at 39.
  RenderView wide = RenderView::Perspective({0, 0, -10}, 60);
  SceneRenderer::DrawWorld(engine, wide, painter);
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), "centre"), drawn.end());
  EXPECT_EQ(std::find(drawn.begin(), drawn.end(), "far-above"), drawn.end());
}
