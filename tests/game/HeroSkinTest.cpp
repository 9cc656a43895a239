/*
 * Checks that the hero in a battle wears what the player data store says is equipped, and that its
 * power label takes the skin's colour. Wear creates the store, fills it and then loads a level,
 * and the tests compare the drawn figure with the standard colour table. The last test changes the
 * looks directly on the running hero, including ids that do not exist.
 */
#include <stdexcept>

#include "HeroLevelFixture.h"
#include "customisation/DataTextureSkin.h"
#include "customisation/SkinChangerStick.h"
#include "platform/render/StickFigure.h"
#include "platform/render/TextMesh.h"
#include "progress/PlayerDataManager.h"

using namespace herolevel;
using testlevel::Level;
using testlevel::Tower;

namespace {

class HeroSkin : public HeroLevel {
 protected:
  // The store the master scene would hold, with what the player wears.
  void Wear(int skin, int armor) {
    // The store has to exist and be filled before Load, because the hero dresses itself when the
    // level starts.
    store = engine::GameObject::Create("PlayerDataManager")->AddComponent<PlayerDataManager>();
    store->SetIdEquipSkin(TypeEquipment::Skin, skin);
    store->SetIdEquipSkin(TypeEquipment::Armor, armor);
    Load(Level(GameplayType::ENEMIES, 10, {Tower({{testlevel::Enemy(3)}})}));
  }
  engine::StickFigure* figure() { return hero().Animator()->GetComponent<engine::StickFigure>(); }
  glm::vec4 Worn() {
    // The fallback of -1 is no real colour, so a figure that was never tinted fails the
    // comparison.
    return figure()->propertyBlock().GetColor(engine::Renderer::kAlbedoColor, glm::vec4(-1));
  }

  PlayerDataManager* store = nullptr;
};

TEST_F(HeroSkin, TheBattleHeroWearsTheEquippedSkinAndArmourAndItsPowerReadsInThatColour) {
  Wear(3, 2);
  const glm::vec4 colour = DataTextureSkin::Standard().skinColors[3];
  EXPECT_EQ(Worn(), colour);
  EXPECT_EQ(figure()->drawColor(), colour);
  EXPECT_EQ(figure()->armor(), 2);
  EXPECT_EQ(hero().PowerText()->color(), colour);
}

TEST_F(HeroSkin, AFreshPlayerWearsSkinAndArmourZero) {
  Wear(0, 0);
  EXPECT_EQ(Worn(), DataTextureSkin::Standard().skinColors[0]);
  EXPECT_EQ(figure()->armor(), 0);
  EXPECT_EQ(hero().SkinChanger()->CurrentArmor(), &hero().SkinChanger()->listArmors[0]);
}

TEST_F(HeroSkin, ChangesOnlyTakeSkinsAndArmourWithinTheLooks) {
  Wear(1, 1);
  SkinChangerStick* skin = hero().SkinChanger();
  // One past the last valid index, and so the smallest id that must be refused.
  const int colours = static_cast<int>(DataTextureSkin::Standard().skinColors.size());
  // Kinds the hero's skin changer does not handle throw, whereas a bad skin id below only logs a
  // message and keeps the current colour.
  EXPECT_THROW(skin->Change(TypeEquipment::Weapon, 1), std::out_of_range);
  EXPECT_THROW(skin->Change(TypeEquipment::Pet, 0), std::out_of_range);

  engine::Debug::ClearCaptured();
  skin->Change(TypeEquipment::Skin, colours);
  EXPECT_EQ(Worn(), DataTextureSkin::Standard().skinColors[1]);
  ASSERT_FALSE(engine::Debug::Captured().empty());
  EXPECT_EQ(engine::Debug::Captured().back().text,
            "This skin has invalid wear id " + std::to_string(colours));
  skin->Change(TypeEquipment::Skin, -1);
  EXPECT_EQ(Worn(), DataTextureSkin::Standard().skinColors[1]);

  skin->Change(TypeEquipment::Skin, 5);
  skin->Change(TypeEquipment::Armor, 4);
  EXPECT_EQ(Worn(), DataTextureSkin::Standard().skinColors[5]);
  EXPECT_EQ(figure()->armor(), 4);
  EXPECT_EQ(skin->CurrentArmor(), &skin->listArmors[4]);
  // Armour 1 was worn first, so its pieces must be hidden once armour 4 replaces it.
  EXPECT_FALSE(skin->listArmors[1].pieces.front()->activeSelf());
}

}  // namespace
