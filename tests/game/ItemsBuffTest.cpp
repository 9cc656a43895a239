/*
 * Checks what the hero gets from picking up shields and weapons: changed power, a weapon in his
 * hand, and an item that shrinks away or wears the skin's colour. Each case loads a fresh level
 * with the item on floor 0, looks the item up there, and then either drops the hero on it or reads
 * its colours. Items must be looked up after Load, because it replaces the whole world and leaves
 * earlier pointers dangling.
 */
#include <string>

#include <gtest/gtest.h>

#include "ItemsTestLevel.h"
#include "battle/BattleRules.h"
#include "battle/Buff.h"
#include "battle/Shield.h"
#include "battle/Weapon.h"
#include "customisation/DataTextureSkin.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"

namespace tl = testlevel;

namespace {

class Buffs : public itemslevel::ItemsLevel {};

// Puts the item alone on floor 0, with enemies of power 1 above it and in a second tower, so that
// taking it cannot finish the level.
LevelData BuffLevel(const std::string& prefab, MathOperator op, int number, int power) {
  return tl::Level(
      GameplayType::ENEMIES, power,
      {tl::Tower({{tl::Spawn(prefab, number, op)}, {tl::Enemy(1)}}), tl::Tower({{tl::Enemy(1)}})});
}

}  // namespace

TEST_F(Buffs, ApplyTheirArithmeticAndShrinkAway) {
  struct Case {
    const char* prefab;
    MathOperator op;
    int number, power;
    const char* label;
    float vanish;  // seconds the shrinking takes
  } cases[] = {
      {"Shield", MathOperator::MUL, 2, 6, "x2", 0.75f},
      {"Shield", MathOperator::DIV, 2, 9, ":2", 0.75f},  // a buff divides with a colon
      {"Weapon_12", MathOperator::ADD, 5, 10, "+5", 0.1f},
      {"Weapon_0", MathOperator::SUB, 3, 10, "-3", 0.1f},
      {"Weapon_20", MathOperator::SUB, 30, 10, "-30", 0.1f},  // never below nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prefab) + " " + c.label + " on " + std::to_string(c.power));
    Load(BuffLevel(c.prefab, c.op, c.number, c.power));
    Buff* buff = first<Buff>(floor(0));
    ASSERT_NE(buff, nullptr);
    auto* label = buff->GetComponentInChildren<engine::TextMesh>();
    EXPECT_EQ(label->text(), c.label);

    DropOn(floor(0));
    // The expected power comes from the shared rule, so this proves that the pick-up applies it
    // with the item's operator and number. What 9 halved comes to is not pinned here.
    EXPECT_EQ(hero().CurrentPower(), BattleRules::Apply(c.power, c.op, c.number));
    EXPECT_EQ(label->text(), "") << "cleared as it vanishes";
    // Looks about 0.05 s before and after the expected end: for 0.75 s, at 0.70 and 0.80 s. Until
    // then the item stays active and listed on its floor.
    Seconds(c.vanish - 0.05);
    EXPECT_TRUE(buff->gameObject()->activeSelf());
    EXPECT_EQ(floor(0).Interactables().size(), 1u);
    Seconds(0.1);
    EXPECT_FALSE(buff->gameObject()->activeSelf());
    EXPECT_TRUE(floor(0).Interactables().empty());
    for (int i = 0; i < 40 && !hero().controllable(); ++i) Seconds(0.1);
    EXPECT_TRUE(hero().controllable()) << "the pick-up clip hands control back";
    EXPECT_EQ(result(), LevelResult::NotDecided);
  }
}

TEST_F(Buffs, AWeaponGoesIntoTheHerosHand) {
  struct Case {
    int model;
    WeaponType type;
  } cases[] = {{3, WeaponType::AXE},     {4, WeaponType::KNIFE},  {12, WeaponType::HAMMER},
               {14, WeaponType::HAMMER}, {15, WeaponType::SWORD}, {26, WeaponType::SWORD}};
  for (const Case& c : cases) {
    const std::string prefab = "Weapon_" + std::to_string(c.model);
    SCOPED_TRACE(prefab);
    Load(BuffLevel(prefab, MathOperator::ADD, 1, 10));
    auto* weapon = first<Weapon>(floor(0));
    ASSERT_NE(weapon, nullptr);
    Frames(1);
    EXPECT_EQ(weapon->WeaponID(), c.model);
    EXPECT_EQ(weapon->WeaponType(), c.type);
    DropOn(floor(0));
    EXPECT_EQ(hero().currentWeaponType(), c.type);
    // Comes first because an empty hand would equal an empty slot in the next check. ListWeapons
    // is indexed by model number, so its order has to follow WeaponID.
    ASSERT_NE(hero().CurrentWeapon(), nullptr);
    EXPECT_EQ(hero().CurrentWeapon(), hero().ListWeapons().at(c.model).get());
  }
}

TEST_F(Buffs, AreTintedWithTheWornSkin) {
  const int skin = 3;
  const glm::vec4 color = DataTextureSkin::Standard().skinColors.at(skin);
  for (const char* prefab : {"Weapon_7", "Shield"}) {
    SCOPED_TRACE(prefab);
    // The callback runs after boot, when the player data exists, and before the level is built, so
    // the items already find the skin.
    Load(BuffLevel(prefab, MathOperator::ADD, 2, 10), 3, 0,
         [&] { PlayerDataManager::Instance()->SetIdEquipSkin(TypeEquipment::Skin, skin); });
    Buff* buff = first<Buff>(floor(0));
    Frames(1);
    auto* label = buff->GetComponentInChildren<engine::TextMesh>();
    EXPECT_EQ(label->color(), color);
    // Renderers without the colour property are passed over below, so without this flag an item
    // with no tint at all would pass.
    bool tinted = false;
    for (engine::Renderer* r : buff->GetComponentsInChildren<engine::Renderer>()) {
      if (r == label) continue;
      engine::MaterialPropertyBlock block;
      r->GetPropertyBlock(block);
      const char* property = std::string(prefab) == "Shield" ? engine::Renderer::kAlbedoColor
                                                             : engine::Renderer::kColor;
      if (block.HasColor(property)) {
        EXPECT_EQ(block.GetColor(property), color);
        tinted = true;
      }
    }
    EXPECT_TRUE(tinted);
  }
}
