/*
 * Builds the object tree of each item and registers the builders under the names that levels use.
 * A builder makes a root under the given parent, puts the item's behaviour component on it, adds
 * shapes, sprites, figures and labels as children, and stores the parts that behaviour works with
 * in the component's fields. Child, Shape, Sprite and Label do the repeated work, and BuildChest
 * serves both kinds of chest. The chests refer to their opening effect by name, so that name has
 * to be registered along with them.
 */
#include "content/items/ItemTemplates.h"

#include <cmath>
#include <string>

#include "battle/BonusChest.h"
#include "battle/Key.h"
#include "battle/Princess.h"
#include "battle/PrincessSlap.h"
#include "battle/Shield.h"
#include "battle/TrapBear.h"
#include "battle/TrapSaw.h"
#include "battle/Treasure.h"
#include "battle/Weapon.h"
#include "battle/WeaponType.h"
#include "content/items/ItemFigures.h"
#include "content/items/WeaponModel.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefabs.h"
#include "platform/render/Palette.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteNames.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "util/AutoDestructorFX.h"

namespace {
namespace pal = engine::palette;
using engine::GameObject;
using engine::ShapeKind;
using engine::Transform;

// Items stand on their slot (the parent's origin); the camera looks along +z, so labels and
// lids sit a little in front (negative z) of what they belong to.
constexpr float kLabelSize = 0.8f;
constexpr float kLabelZ = -0.6f;
// Traps get the red label; weapons and shields get the green one.
constexpr glm::vec4 kTrapLabel{0.96f, 0.27f, 0.24f, 1.0f};
constexpr glm::vec4 kBuffLabel{0.35f, 0.85f, 0.35f, 1.0f};

// Position and angles are relative to the parent, and the angles are in degrees.
GameObject* Child(Transform* parent, const std::string& name, glm::vec3 at,
                  glm::vec3 euler = glm::vec3(0.0f)) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  go->transform()->SetLocalEulerAngles(euler);
  return go;
}

// Each call adds another renderer, so one object can carry several shapes, as the bear trap's
// plate does. The centre shifts the shape but not the object's pivot, which is how jaws and lids
// come to turn about an edge.
engine::ShapeRenderer* Shape(GameObject* go, ShapeKind kind, glm::vec3 size, glm::vec4 color,
                             glm::vec3 center = glm::vec3(0.0f)) {
  auto* shape = go->AddComponent<engine::ShapeRenderer>();
  shape->SetShape(kind);
  shape->SetSize(size);
  shape->SetCenter(center);
  shape->SetColor(color);
  return shape;
}

engine::SpriteRenderer* Sprite(GameObject* go, const char* sprite, float size) {
  auto* renderer = go->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(sprite);
  renderer->SetSize({size, size});
  return renderer;
}

// The text itself is left unset; the caller stores the returned mesh in its component's powerText.
engine::TextMesh* Label(Transform* parent, float height, glm::vec4 color) {
  GameObject* go = Child(parent, "PowerText", {0.0f, height, kLabelZ});
  auto* text = go->AddComponent<engine::TextMesh>();
  text->SetFontSize(kLabelSize);
  text->SetColor(color);
  text->SetSortingOrder(10);
  return text;
}

// A soft dark patch under an item.
void GroundShadow(Transform* parent, float width) {
  GameObject* go = Child(parent, "Shadow", {0.0f, 0.02f, 0.1f});
  // The patch is 0.3 times as high as it is wide, so a width of 1.6 gives an ellipse 0.48 high.
  auto* blob = Shape(go, ShapeKind::Circle, {width, width * 0.3f, 1.0f}, pal::kShadow);
  blob->SetSoftness(0.5f);
}

// Outline of a row of teeth standing on y = 0 and centred on x = 0. After the first corner each
// tooth adds its tip and its right foot, so the result has 2 * count + 1 points. Teeth(1.2, 0.16,
// 6) has a step of 0.2 and starts (-0.6, 0), (-0.5, 0.16), (-0.4, 0). With a count of 0 the loop
// is skipped and a single point remains.
std::vector<glm::vec2> Teeth(float width, float height, int count) {
  std::vector<glm::vec2> points{{-width * 0.5f, 0.0f}};
  for (int i = 0; i < count; ++i) {
    const float x0 = -width * 0.5f + width * static_cast<float>(i) / static_cast<float>(count);
    const float step = width / static_cast<float>(count);
    points.push_back({x0 + step * 0.5f, height});
    points.push_back({x0 + step, 0.0f});
  }
  return points;
}

GameObject* BuildTrapBear(Transform* parent) {
  GameObject* root = GameObject::Create("TrapBear", parent);
  auto* trap = root->AddComponent<TrapBear>();
  GroundShadow(root->transform(), 1.6f);
  GameObject* plate = Child(root->transform(), "Plate", {0.0f, 0.05f, 0.0f});
  Shape(plate, ShapeKind::Box, {1.3f, 0.1f, 0.9f}, pal::kMetalDark);
  Shape(plate, ShapeKind::Cylinder, {0.35f, 0.14f, 0.35f}, pal::kMetal, {0.0f, 0.08f, 0.0f});
  // The jaws lie flat, one towards the camera and one away; closing stands both up (x to 90).
  auto jaw = [&](const char* name, float startX) {
    // The plate of the jaw is centred 0.3 in front of the hinge, so it reaches towards the camera
    // at 0 degrees and away from it at 180.
    GameObject* hinge = Child(root->transform(), name, {0.0f, 0.12f, 0.0f}, {startX, 0.0f, 0.0f});
    Shape(hinge, ShapeKind::Box, {1.2f, 0.07f, 0.55f}, pal::kMetal, {0.0f, 0.0f, -0.3f});
    // The teeth start at the jaw's outer edge, since 0.3 plus half of 0.55 is about 0.58. Turning
    // them by -90 about x points their tips along -z, away from the hinge, so they point up once
    // the jaw stands.
    GameObject* teeth = Child(hinge->transform(), "Teeth", {0.0f, 0.0f, -0.58f}, {-90.0f, 0, 0});
    auto* row = Shape(teeth, ShapeKind::Polygon, {1, 1, 1}, pal::kMetal);
    row->SetPoints(Teeth(1.2f, 0.16f, 6));
    return hinge;
  };
  trap->left = jaw("JawLeft", 0.0f);
  trap->right = jaw("JawRight", 180.0f);
  trap->powerText = Label(root->transform(), 1.3f, kTrapLabel);
  return root;
}

GameObject* BuildTrapSaw(Transform* parent) {
  GameObject* root = GameObject::Create("TrapSaw", parent);
  auto* trap = root->AddComponent<TrapSaw>();
  GroundShadow(root->transform(), 1.6f);
  GameObject* base = Child(root->transform(), "Base", {0.0f, 0.15f, 0.3f});
  Shape(base, ShapeKind::Box, {1.4f, 0.3f, 0.5f}, pal::kWoodDark);
  // The blade's axle (its local x) points at the camera, so its spin turns it in view.
  GameObject* saw = Child(root->transform(), "Saw", {0.0f, 0.75f, 0.0f}, {0.0f, 90.0f, 0.0f});
  // The disc's -90 cancels the 90 of its parent, so the flat outline faces the camera again while
  // the parent keeps its x axis as the axle.
  GameObject* disc = Child(saw->transform(), "Disc", {0, 0, 0}, {0.0f, -90.0f, 0.0f});
  std::vector<glm::vec2> teeth;
  constexpr int kTeeth = 12;
  // Two points per tooth, 15 degrees apart: even ones lie on the outer radius 0.7, odd ones in the
  // notches at 0.55. The first is (0.7, 0).
  for (int i = 0; i < kTeeth * 2; ++i) {
    const float a = 3.14159265f * static_cast<float>(i) / kTeeth;
    const float r = i % 2 ? 0.55f : 0.7f;
    teeth.push_back({r * std::cos(a), r * std::sin(a)});
  }
  Shape(disc, ShapeKind::Polygon, {1, 1, 1}, pal::kMetal)->SetPoints(teeth);
  Shape(disc, ShapeKind::Circle, {0.3f, 0.3f, 1.0f}, pal::kMetalDark);
  // The component gets the outer object, not the disc, because only the outer one has its local x
  // along the axle.
  trap->saw = saw;
  trap->powerText = Label(root->transform(), 1.9f, kTrapLabel);
  return root;
}

// Returns a builder for one weapon id. The id is captured by value because the builder is used
// after this call has returned.
engine::PrefabBuilder WeaponBuilder(int shown) {
  return [shown](Transform* parent) {
    GameObject* root = GameObject::Create("Weapon_" + std::to_string(shown), parent);
    auto* pickUp = root->AddComponent<Weapon>();
    GroundShadow(root->transform(), 1.0f);
    // Every pick-up carries the models of all weapons, with only the shown one active. They are
    // added in id order, so an index into listWeapons is a weapon id.
    for (int i = 0; i < kWeaponCount; ++i) {
      // Held upright, tilted as if stuck in the ground.
      GameObject* model = Child(root->transform(), "Model" + std::to_string(i), {0.0f, 0.6f, 0.0f},
                                {0.0f, 0.0f, -30.0f});
      // WeaponModel::Draw multiplies its size by the object's y scale, so this enlarges the drawn
      // weapon.
      model->transform()->SetLocalScale(glm::vec3(1.8f));
      model->AddComponent<WeaponModel>()->look = "Weapon_" + std::to_string(i);
      model->SetActive(i == shown);
      pickUp->listWeapons.emplace_back(model);
    }
    pickUp->powerText = Label(root->transform(), 2.6f, kBuffLabel);
    return root;
  };
}

GameObject* BuildShield(Transform* parent) {
  GameObject* root = GameObject::Create("Shield", parent);
  auto* pickUp = root->AddComponent<Shield>();
  GroundShadow(root->transform(), 1.0f);
  GameObject* model = Child(root->transform(), "Model", {0.0f, 0.8f, 0.0f});
  pickUp->ListRenderers.emplace_back(Sprite(model, engine::sprites::kShield, 1.3f));
  pickUp->shield = model;
  pickUp->powerText = Label(root->transform(), 2.0f, kBuffLabel);
  return root;
}

GameObject* BuildKey(Transform* parent) {
  GameObject* root = GameObject::Create("Key", parent);
  auto* key = root->AddComponent<Key>();
  GroundShadow(root->transform(), 0.9f);
  GameObject* model = Child(root->transform(), "Model", {0.0f, 1.0f, 0.0f});
  Sprite(model, engine::sprites::kKey, 1.2f);
  // The component gets the child, not the root, so moving or turning the model leaves the shadow
  // where it is.
  key->key = model;
  return root;
}

// A chest of `width` standing at `at`: its lid hinges on the back edge, its coin waits inside.
struct ChestParts {
  GameObject* lid;
  GameObject* coin;
  GameObject* fxAnchor;
};

// All measures follow from the width, so the proportions hold at any size: 1.35 gives a height of
// about 0.74 and a depth of about 0.88. The base of the chest is at y = 0.
ChestParts BuildChest(Transform* parent, const std::string& name, glm::vec3 at, float width) {
  GameObject* chest = Child(parent, name, at);
  const float height = width * 0.55f;
  const float depth = width * 0.65f;
  Shape(chest, ShapeKind::Box, {width, height, depth}, pal::kWood, {0.0f, height * 0.5f, 0.0f});
  // The gold plate is 0.05 thick and centred 0.03 in front of the front face, which leaves a gap
  // of 0.005 so the two surfaces don't coincide.
  Shape(chest, ShapeKind::Box, {width * 0.18f, height * 0.4f, 0.05f}, pal::kGold,
        {0.0f, height * 0.75f, -depth * 0.5f - 0.03f});
  ChestParts parts;
  // The pivot is the top back edge. The box is shifted forward by half the depth and up by half
  // its own thickness, so it rests on the rim and swings open about that edge when the pivot
  // turns.
  parts.lid = Child(chest->transform(), "Lid", {0.0f, height, depth * 0.5f});
  Shape(parts.lid, ShapeKind::Box, {width * 1.04f, height * 0.4f, depth * 1.04f}, pal::kWoodDark,
        {0.0f, height * 0.2f, -depth * 0.5f});
  // Behind the chest's middle, so the chest covers it until it rises.
  parts.coin = Child(chest->transform(), "Coin", {0.0f, height * 0.7f, depth * 0.3f});
  Sprite(parts.coin, engine::sprites::kCoin, width * 0.45f);
  // A little above the rim and just in front of the front face, so the effect starts clear of the
  // box.
  parts.fxAnchor = Child(chest->transform(), "FxOpenChest", {0.0f, height * 1.2f, -depth * 0.6f});
  return parts;
}

GameObject* BuildTreasure(Transform* parent) {
  GameObject* root = GameObject::Create("Treasure", parent);
  auto* treasure = root->AddComponent<Treasure>();
  GroundShadow(root->transform(), 1.8f);
  ChestParts parts = BuildChest(root->transform(), "Chest", {0.2f, 0, 0}, 1.35f);
  treasure->chestLid = parts.lid;
  treasure->coin = parts.coin;
  treasure->fxOpenChestTransform = parts.fxAnchor;
  // This is the name of a template, not an object; it must stay the same constant that
  // RegisterItemTemplates uses.
  treasure->fxOpenChest = item_templates::kFxOpenChest;
  return root;
}

GameObject* BuildBonusChest(Transform* parent) {
  GameObject* root = GameObject::Create("BonusChest", parent);
  auto* chests = root->AddComponent<BonusChest>();
  GroundShadow(root->transform(), 2.4f);
  // The chests stand 0.65 apart and their lids are 0.624 wide, so neighbours don't touch.
  const ChestParts a = BuildChest(root->transform(), "Chest0", {-0.55f, 0, 0}, 0.6f);
  const ChestParts b = BuildChest(root->transform(), "Chest1", {0.1f, 0, 0}, 0.6f);
  const ChestParts c = BuildChest(root->transform(), "Chest2", {0.75f, 0, 0}, 0.6f);
  // The fields without a number belong to Chest0, those ending in 1 to Chest1 and those ending in
  // 2 to Chest2. Lid, coin and anchor of a chest must keep the same suffix, or opening one would
  // move parts of another.
  chests->chestLid = a.lid, chests->chestLid1 = b.lid, chests->chestLid2 = c.lid;
  chests->coin = a.coin, chests->coin1 = b.coin, chests->coin2 = c.coin;
  chests->fxOpenChestTransform = a.fxAnchor, chests->fxOpenChestTransform1 = b.fxAnchor,
  chests->fxOpenChestTransform2 = c.fxAnchor;
  chests->fxOpenChest = item_templates::kFxOpenChest;
  return root;
}

GameObject* BuildPrincess(Transform* parent) {
  GameObject* root = GameObject::Create("Princess", parent);
  auto* princess = root->AddComponent<Princess>();
  // The facing of -1 turns her towards -x, and the default state is left at "Idle".
  item_figures::Figure girl =
      item_figures::BuildGirl(root->transform(), "Girl", pal::kPrincess, "crown", -1.0f);
  princess->anim = girl.animator;
  return root;
}

GameObject* BuildPrincessSlap(Transform* parent) {
  GameObject* root = GameObject::Create("PrincessSlap", parent);
  auto* group = root->AddComponent<PrincessSlap>();
  struct Look {
    float x;
    glm::vec4 color;
    const char* hat;
  };
  const Look looks[PrincessSlap::kGirls] = {{-0.7f, pal::kPrincess, "flower"},
                                            {0.0f, pal::kHeart, "bunny"},
                                            {0.7f, pal::kGoldLight, "party"}};
  // These arrays map the loop index to the component's separately named fields. They list three
  // each, as does the table of looks, so kGirls has to be three.
  engine::Ref<engine::Animator>* anims[] = {&group->anim, &group->anim1, &group->anim2};
  engine::Ref<GameObject>* hearts[] = {&group->heart, &group->heart1, &group->heart2};
  for (int i = 0; i < PrincessSlap::kGirls; ++i) {
    GameObject* spot = Child(root->transform(), "Girl" + std::to_string(i), {looks[i].x, 0, 0});
    // The scale applies to the girl and her heart alike: the heart's height of 3.0 ends up 2.4
    // above the slot.
    spot->transform()->SetLocalScale(glm::vec3(0.8f));
    item_figures::Figure girl =
        item_figures::BuildGirl(spot->transform(), "Figure", looks[i].color, looks[i].hat, -1.0f);
    *anims[i] = girl.animator;
    GameObject* heart = Child(spot->transform(), "Heart", {0.0f, 3.0f, kLabelZ});
    Sprite(heart, engine::sprites::kHeart, 0.7f)->SetSortingOrder(10);
    // The heart is active but has no size, so it stays invisible until its scale is raised.
    heart->transform()->SetLocalScale(glm::vec3(0.0f));
    *hearts[i] = heart;
  }
  return root;
}

GameObject* BuildFxOpenChest(Transform* parent) {
  GameObject* root = GameObject::Create("FxOpenChest", parent);
  engine::ApplyParticlePreset(*root->AddComponent<engine::ParticleSystem>(),
                              engine::particles::kChestOpen);
  root->AddComponent<AutoDestructorFX>();
  return root;
}
}  // namespace

void RegisterItemTemplates() {
  engine::Prefabs::Register("TrapBear", BuildTrapBear);
  engine::Prefabs::Register("TrapSaw", BuildTrapSaw);
  // One template per weapon id, all with the same models: "Weapon_5" differs from "Weapon_6" only
  // in its root's name and in which model is active.
  for (int i = 0; i < kWeaponCount; ++i)
    engine::Prefabs::Register("Weapon_" + std::to_string(i), WeaponBuilder(i));
  engine::Prefabs::Register("Shield", BuildShield);
  engine::Prefabs::Register("Key", BuildKey);
  engine::Prefabs::Register("Treasure", BuildTreasure);
  engine::Prefabs::Register("BonusChest", BuildBonusChest);
  engine::Prefabs::Register("Princess", BuildPrincess);
  engine::Prefabs::Register("PrincessSlap", BuildPrincessSlap);
  engine::Prefabs::Register(item_templates::kFxOpenChest, BuildFxOpenChest);
}
