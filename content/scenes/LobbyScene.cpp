/*
 * Builds the lobby world under one root object: a template camera, a painted backdrop, the posing
 * hero on a stand and the shop's preview model. MainMenuManager sits on the root and is handed the
 * camera and the hero's skin changer, while the preview model goes to the ShopCharacter reached
 * through GameManager. That last link crosses into objects made elsewhere, so they have to exist
 * before BuildLobbyScene runs for the shop to get its model.
 */
#include "content/scenes/LobbyScene.h"

#include "content/shop/BlockFigure.h"
#include "core/GameManager.h"
#include "core/flow/MainMenuManager.h"
#include "customisation/DataTextureSkin.h"
#include "customisation/ShopCharacter.h"
#include "customisation/ShopSkinChangerSample.h"
#include "customisation/SkinChangerStick.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Palette.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/StickFigure.h"
#include "ui/framework/UiController.h"

namespace {
namespace pal = engine::palette;

constexpr float kIdleSeconds = 1.6f;  // one breath of the standing pose

// Makes one backdrop piece: a shape 0.1 thick without an outline, evenly coloured unless a shading
// value is given.
engine::ShapeRenderer* Flat(engine::Transform* parent, const std::string& name,
                            engine::ShapeKind kind, glm::vec3 at, glm::vec2 size, glm::vec4 color,
                            float shading = 0.0f) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->transform()->SetPosition(at);
  auto* shape = go->AddComponent<engine::ShapeRenderer>();
  shape->SetShape(kind);
  shape->SetSize({size.x, size.y, 0.1f});
  shape->SetColor(color);
  shape->SetShading(shading);
  shape->SetOutlineWidth(0.0f);
  return shape;
}

// Sky, clouds, hills and the meadow the hero stands on; tall enough for both camera views.
void BuildBackdrop(engine::Transform* parent) {
  using engine::ShapeKind;
  // Depth alone decides what covers what. The template camera is at z = -20, so the sky at 40 is
  // farthest, then clouds at 35, hills at 30 and meadow at 20, all behind the hero at 0. The
  // projection is orthographic, so moving a piece in depth does not change its size.
  Flat(parent, "Sky", ShapeKind::RoundedRect, {0, 0, 40}, {60, 50}, pal::kSkyTop, 0.35f);
  Flat(parent, "Cloud1", ShapeKind::Circle, {-3.5f, 6.5f, 35}, {3.2f, 3.2f}, pal::kCloud);
  Flat(parent, "Cloud2", ShapeKind::Circle, {-1.8f, 6.2f, 35}, {2.2f, 2.2f}, pal::kCloud);
  Flat(parent, "Cloud3", ShapeKind::Circle, {3.8f, 4.2f, 35}, {2.6f, 2.6f}, pal::kCloud);
  Flat(parent, "Cloud4", ShapeKind::Circle, {5.2f, 4.0f, 35}, {1.8f, 1.8f}, pal::kCloud);
  Flat(parent, "HillLeft", ShapeKind::Circle, {-6.0f, -6.0f, 30}, {14, 9}, pal::kHillFar);
  Flat(parent, "HillRight", ShapeKind::Circle, {6.5f, -5.5f, 30}, {12, 8}, pal::kHillFar);
  // The centre at -13.5 plus half the height of 22 puts the meadow's upper edge at y = -2.5, just
  // under the hero's feet.
  Flat(parent, "Meadow", ShapeKind::RoundedRect, {0, -13.5f, 20}, {60, 22}, pal::kGrass, 0.2f);
}

// The lobby's hero on a round stone stand, posing on its own (it has no animator).
SkinChangerStick* BuildLobbyHero(engine::Transform* parent) {
  engine::GameObject* stand = engine::GameObject::Create("Stand", parent);
  // The stand is 0.5 high, so its top is at -2.55 + 0.25 = -2.3, the height at which the hero and
  // the shop model are placed. Change these together or the figures will float or sink.
  stand->transform()->SetPosition({0.0f, -2.55f, 0.5f});
  auto* top = stand->AddComponent<engine::ShapeRenderer>();
  top->SetShape(engine::ShapeKind::Cylinder);
  top->SetSize({4.2f, 0.5f, 4.2f});
  top->SetColor(pal::kStone);
  top->SetShading(0.4f);

  engine::GameObject* hero = engine::GameObject::Create("LobbyHero", parent);
  hero->transform()->SetPosition({0.0f, -2.3f, 0.0f});
  hero->transform()->SetLocalScale(glm::vec3(1.7f));
  auto* figure = hero->AddComponent<engine::StickFigure>();
  figure->SetShadow(true);
  figure->SetPoseSource([](std::string& state, float& normalizedTime) {
    state = "Idle";
    // Unscaled time keeps the hero breathing when the game's time scale is zero. The value counts
    // whole breaths and keeps growing: 4 seconds give 2.5.
    normalizedTime = engine::Time::unscaledTime() / kIdleSeconds;
    return true;
  });
  auto* skin = hero->AddComponent<SkinChangerStick>();
  skin->dataTextureSkin = &DataTextureSkin::Standard();
  skin->playerRenderers.push_back(figure);
  // One armour set per look id; set 0 is none.
  const int sets = static_cast<int>(DataTextureSkin::Standard().armorIcons.size());
  // Runs at least once, so set 0 exists even when there are no armour icons. Pieces are added in
  // id order, which keeps the index in listArmors equal to armorId; each starts inactive, leaving
  // the hero bare.
  for (int id = 0; id < (sets > 0 ? sets : 1); ++id) {
    engine::GameObject* piece =
        engine::GameObject::Create("Armor" + std::to_string(id), hero->transform());
    auto* look = piece->AddComponent<StickArmorPiece>();
    look->figure = figure;
    look->armorId = id;
    piece->SetActive(false);
    skin->listArmors.push_back(ArmorPieces{{piece}});
  }
  return skin;
}
}  // namespace

void BuildLobbyScene(engine::Scene&) {
  engine::GameObject* root = engine::GameObject::Create("Lobby");
  // The view the lobby manager copies onto the main camera; it never draws itself.
  engine::GameObject* view = engine::GameObject::Create("LobbyCamera", root->transform());
  view->transform()->SetPosition({0.0f, 1.0f, -20.0f});
  auto* camera = view->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  // This is half the visible height, so the view spans 18 units, from y = -8 to y = 10. The
  // manager's cameraSize below holds the same number and should change with it.
  camera->SetOrthographicSize(9.0f);
  camera->SetEnabled(false);

  auto* menu = root->AddComponent<MainMenuManager>();
  menu->camera = camera;
  menu->cameraSize = 9.0f;
  BuildBackdrop(root->transform());
  menu->skinChanger = BuildLobbyHero(root->transform());

  // The shop's block-figure model for hats and pets, beside the hero on the stand; the shop
  // shows it while it is open.
  RegisterBlockFigureTemplates();
  ShopSkinChangerSample* preview = BuildShopPreviewModel(root->transform());
  preview->transform()->SetPosition({2.3f, -2.3f, 0.2f});
  preview->transform()->SetLocalScale(glm::vec3(1.15f));
  GameManager* gm = GameManager::Instance();
  // Each link may be absent; the preview model is then still built, only not handed to a shop.
  if (UiController* ui = gm ? gm->UiController() : nullptr)
    if (ShopCharacter* shop = ui->ShopCharacter()) shop->skinChanger = preview;
}
