/*
 * Covers the shop from its data to the figures and cards it shows. The catalogue tests need no
 * scene: they parse text or compare the shipped catalogue, looks and wheel with one another, since
 * an item id serves as an index into the looks and has to agree across all three. The ShopTest
 * cases run an engine with a PlayerDataManager, build figures, pets or shop pages, and read back
 * what became visible. Where a figure is given an unknown id, the check is on the logged message
 * and the fallback.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/shop/BlockFigure.h"
#include "customisation/Character.h"
#include "customisation/DataLuckyWheel.h"
#include "customisation/DataShopSkin.h"
#include "customisation/DataTextureSkin.h"
#include "customisation/ItemSkinShop.h"
#include "customisation/Pet.h"
#include "customisation/ShopContent.h"
#include "customisation/ShopSkinChangerSample.h"
#include "customisation/SkinChangerStick.h"
#include "platform/anim/Animator.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "progress/PlayerDataManager.h"

using engine::GameObject;

namespace {

class ShopTest : public ::testing::Test {
 protected:
  // PlayerPrefs is reset before the manager is made, so each test starts with nothing unlocked or
  // equipped from an earlier one.
  void SetUp() override {
    engine::PlayerPrefs::Use(nullptr);
    engine::Debug::SetLogEnabled(false);
    engine::Debug::ClearCaptured();
    store = GameObject::Create("PlayerData")->AddComponent<PlayerDataManager>();
  }
  // Looks for an exact, whole message among those captured since SetUp, at any log level.
  static bool Logged(const std::string& text) {
    for (auto& e : engine::Debug::Captured())
      if (e.text == text) return true;
    return false;
  }
  engine::Engine engine;
  PlayerDataManager* store = nullptr;
};

// Turns the outcome of a parse into text for the tests to compare. The last return is reached when
// Parse throws nothing; an exception of another type is not caught and fails the test.
std::string ErrorOf(const std::string& text) {
  try {
    DataShopSkin::Parse(text, "shop.json");
  } catch (const engine::DataError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(ShopCatalogue, BadDataNamesTheFileAndTheField) {
  // A one-item list that is valid for any kind. It fills the places a case is not about, so that
  // the fault being tested is the one reported.
  const std::string ok = R"([{"idSkin": 0, "typeUnlock": ["COIN"], "numberCoinUnlock": 0}])";
  // Builds a full catalogue in which the Skin list alone varies, which is why most expected paths
  // begin with "Skin".
  auto with = [&](const std::string& skin) {
    return R"({"Armor": )" + ok + R"(, "Weapon": )" + ok + R"(, "Pet": )" + ok + R"(, "Skin": )" +
           skin + "}";
  };
  struct Case {
    std::string text, field;
  } cases[] = {
      {R"({"Armor": [], "Weapon": [], "Skin": []})", "Armor"},
      {R"({"Armor": )" + ok + R"(, "Weapon": )" + ok + R"(, "Skin": )" + ok + "}", "Pet"},
      {with(R"([{"idSkin": 0, "typeUnlock": ["GEMS"], "numberCoinUnlock": 1}])"),
       "Skin[0].typeUnlock[0]"},
      {with(R"([{"idSkin": 0, "typeUnlock": []}])"), "Skin[0].typeUnlock"},
      {with(R"([{"idSkin": 0, "typeUnlock": ["COIN"]}])"), "Skin[0].numberCoinUnlock"},
      {with(R"([{"idSkin": 0, "typeUnlock": ["VIDEO"], "numberVideoUnlock": 0}])"),
       "Skin[0].numberVideoUnlock"},
      {with(R"([{"idSkin": 0, "typeUnlock": ["COIN"], "numberCoinUnlock": -5}])"),
       "Skin[0].numberCoinUnlock"},
      {with(R"([{"idSkin": 1, "typeUnlock": ["SPIN"]}, {"idSkin": 1, "typeUnlock": ["SPIN"]}])"),
       "Skin[1].idSkin"},
      {with(R"([{"idSkin": "one", "typeUnlock": ["SPIN"]}])"), "Skin[0].idSkin"},
      {with(R"([7])"), "Skin[0]"},
      {R"([1, 2])", ""},
      {R"({"Armor": [)", ""},
  };
  // Both parts are searched for inside the whole message and its wording is left free, so
  // rephrasing an error does not break the test.
  for (const Case& c : cases) {
    const std::string error = ErrorOf(c.text);
    EXPECT_NE(error.find("shop.json"), std::string::npos) << c.text;
    EXPECT_NE(error.find(c.field), std::string::npos) << c.field << " in: " << error;
  }
  // The counterpart that must be accepted: the item can be had by spin or video, gives a video
  // count, and needs no coin price because COIN is not among its ways.
  EXPECT_EQ(
      ErrorOf(with(R"([{"idSkin": 3, "typeUnlock": ["SPIN", "VIDEO"], "numberVideoUnlock": 2}])")),
      "");
}

TEST(ShopCatalogue, AKindWithNoListIsFatalWithItsMessage) {
  DataShopSkin shop;
  // One default item is enough to make the Skin list count as assigned, while Pet has no entry at
  // all.
  shop.items[TypeEquipment::Skin] = {DataShop{}};
  EXPECT_EQ(shop.GetDataShop(TypeEquipment::Skin).size(), 1u);
  try {
    shop.GetDataShop(TypeEquipment::Pet);
    FAIL() << "no list for pets";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Value of type Pet has not been assigned to DataShopSkin");
  }
}

TEST(ShopCatalogue, TheShippedCatalogueHasALookForEveryItemAndEveryWayToObtainOne) {
  const DataShopSkin& shop = DataShopSkin::Standard();
  const DataTextureSkin& looks = DataTextureSkin::Standard();
  // Pairs each kind with the size of the looks list that its ids index. Weapon ids index the hats.
  const struct {
    TypeEquipment kind;
    size_t looks;
  } kinds[] = {{TypeEquipment::Skin, looks.skinColors.size()},
               {TypeEquipment::Armor, looks.armorId.size()},
               {TypeEquipment::Weapon, looks.Hats.size()},
               {TypeEquipment::Pet, looks.pets.size()}};
  // Gathers the unlock flags of all items by OR. At the end the three known ways must each have
  // occurred at least once, and no other bit may be set.
  int ways = 0;
  for (auto [kind, count] : kinds) {
    for (const DataShop& d : shop.GetDataShop(kind)) {
      // An id is used as an index, so it must be less than the number of looks; with 18 hats, 17
      // would be the last valid one.
      EXPECT_LT(d.idSkin, static_cast<int>(count)) << ToString(kind) << " " << d.idSkin;
      EXPECT_NO_THROW(looks.GetIcon(kind, d.idSkin));
      ways |= static_cast<int>(d.typeUnlock);
    }
  }
  EXPECT_EQ(ways,
            static_cast<int>(TypeUnlockSkin::SPIN | TypeUnlockSkin::COIN | TypeUnlockSkin::VIDEO));
  // The starting items cost nothing; the hat a player wears by default is the basic one.
  EXPECT_EQ(shop.GetDataShop(TypeEquipment::Skin)[0].numberCoinUnlock, 0);
  EXPECT_EQ(shop.GetDataShop(TypeEquipment::Armor)[0].numberCoinUnlock, 0);
  EXPECT_EQ(looks.Hats[11], "basic");
}

TEST(ShopCatalogue, EveryItemWonOnTheWheelIsOnTheWheelAndEveryPrizeIsInTheShop) {
  const DataShopSkin& shop = DataShopSkin::Standard();
  const DataLuckyWheel& wheel = DataLuckyWheel::Standard();
  // True when a slot of the wheel gives this very item; kind and id must both match, since ids
  // repeat between kinds.
  auto onWheel = [&](TypeEquipment kind, int id) {
    for (const DataRewardLuckyWheel& slot : wheel.ListDataRewrds)
      if (slot.Equipment() == kind && slot.IdType == id) return true;
    return false;
  };
  // Comparing the two answers catches a mismatch either way: an item marked SPIN that no slot
  // gives, and a shop item on the wheel that lacks the SPIN flag.
  for (TypeEquipment kind :
       {TypeEquipment::Skin, TypeEquipment::Armor, TypeEquipment::Weapon, TypeEquipment::Pet})
    for (const DataShop& d : shop.GetDataShop(kind))
      EXPECT_EQ(HasFlag(d.typeUnlock, TypeUnlockSkin::SPIN), onWheel(kind, d.idSkin))
          << ToString(kind) << " " << d.idSkin;
}

TEST(ShopLooks, BadLooksDataNamesTheField) {
  try {
    // Every other list and texture is filled in, which leaves the colour with its five digits as
    // the entry to be reported.
    DataTextureSkin::Read(
        engine::DataAsset::Parse(
            R"({"skinColors": ["#12345"], "armorId": [0], "hats": ["cap"], "pets": ["cat"],
                                  "faceTextures": ["f"], "numberTextures": ["n"], "winTexture": "w",
                                  "loseTexture": "l"})",
            "looks.json")
            .root());
    FAIL() << "a colour of five digits";
  } catch (const engine::DataError& e) {
    EXPECT_EQ(e.file(), "looks.json");
    EXPECT_EQ(e.field(), "skinColors[0]");
  }
}

TEST_F(ShopTest, TheCastleHeroWearsArmourZeroWhateverIsEquipped) {
  auto* hero = GameObject::Create("Hero")->AddComponent<SkinChangerStick>();
  for (int i = 0; i < 3; ++i) {
    // The pieces start out inactive, so one found active later must have been switched on by the
    // hero.
    GameObject* piece = GameObject::Create("Armor" + std::to_string(i), hero->transform());
    piece->SetActive(false);
    hero->listArmors.push_back(ArmorPieces{{piece}});
  }
  // Unlocking is all the test does here, and Init is then expected to show armour 2. This gives
  // the castle rule below something to override.
  store->SetUnlockSkin(TypeEquipment::Armor, 2);
  hero->Init();
  EXPECT_EQ(hero->ShownArmor(), 2);
  SkinChangerStick::SetCastleQuery([] { return true; });
  hero->Init();
  // The query is static and would outlive this test, so it is cleared as soon as Init has used it.
  SkinChangerStick::SetCastleQuery(nullptr);
  EXPECT_EQ(hero->ShownArmor(), 0);
  EXPECT_TRUE(hero->listArmors[0].pieces[0]->activeSelf());
  EXPECT_FALSE(hero->listArmors[2].pieces[0]->activeSelf());
  // This figure handles neither weapons nor pets, and asking for one throws instead of being
  // ignored.
  EXPECT_THROW(hero->Change(TypeEquipment::Weapon, 1), std::out_of_range);
  EXPECT_THROW(hero->Change(TypeEquipment::Pet, 1), std::out_of_range);
}

TEST_F(ShopTest, TheBlockFigureWearsHatsOnItsHeadBoneAndFallsBackToTheBasicHat) {
  RegisterBlockFigureTemplates();
  ShopSkinChangerSample* model = BuildShopPreviewModel(nullptr);
  model->gameObject()->SetActive(true);
  // Lets a frame pass after activation, so the model's own start-up is finished before its parts
  // are read.
  engine.Advance(1.0 / 60);
  engine::Transform* head = model->hatTransform.get();
  ASSERT_NE(head, nullptr) << "the head bone found by its path";
  EXPECT_EQ(head->gameObject()->name(), "head");
  // The player's own figure with nothing equipped wears the basic hat.
  EXPECT_EQ(model->TypeHat(), 11);
  // The hats are children of the head bone, and a hat's id is its child index. Changing hats
  // switches one child on and the former one off.
  EXPECT_TRUE(head->GetChild(11)->gameObject()->activeSelf());

  model->Change(TypeEquipment::Weapon, 4);
  EXPECT_EQ(model->TypeHat(), 4);
  EXPECT_TRUE(head->GetChild(4)->gameObject()->activeSelf());
  EXPECT_FALSE(head->GetChild(11)->gameObject()->activeSelf());

  // Ids run from 0 to 17, so 18 is the first one past the end. A player's figure must not go
  // bareheaded, so it logs the error and puts the basic hat, 11, back on.
  model->ChangeHat(18);
  EXPECT_TRUE(Logged("ShopPreview has invalid hat id 18"));
  EXPECT_EQ(model->TypeHat(), 11);

  // An unknown mask id has no such fallback: the figure ends up with no mask, shown as -1.
  model->Change(TypeEquipment::Armor, 6);
  EXPECT_TRUE(Logged("ShopPreview has invalid wear id 6"));
  EXPECT_EQ(model->MaskId(), -1);
  model->Change(TypeEquipment::Armor, 3);
  EXPECT_EQ(model->MaskId(), 3);
  EXPECT_EQ(model->mask->transform()->parent(), head);
  EXPECT_EQ(model->TypeHat(), 11) << "a mask leaves the hat as it is";

  // A non-player figure shows no hat for a negative id.
  model->character->IsPlayer = false;
  model->ChangeHat(-1);
  EXPECT_EQ(model->TypeHat(), -1);
  // Looks at all the hat children, as a hat left on by an earlier change would not show in
  // TypeHat.
  for (int i = 0; i < 18; ++i) EXPECT_FALSE(head->GetChild(i)->gameObject()->activeSelf()) << i;
}

TEST_F(ShopTest, ThePreviewPetStandsStillOnItsSpotAndActsEveryFiveSecondsAfterTen) {
  RegisterBlockFigureTemplates();
  ShopSkinChangerSample* model = BuildShopPreviewModel(nullptr);
  model->gameObject()->SetActive(true);
  engine.Advance(1.0 / 60);
  model->Change(TypeEquipment::Pet, 2);
  Pet* pet = model->Pet();
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(model->PetId(), 2);
  EXPECT_FALSE(pet->CanMove());
  EXPECT_EQ(pet->transform()->parent(), model->transPets.get());
  EXPECT_EQ(pet->transform()->localPosition(), glm::vec3(0.0f));

  // An id with no pet clears the slot as well as logging, so the pet shown before must not linger.
  model->Change(TypeEquipment::Pet, 6);
  EXPECT_TRUE(Logged("ShopPreview has invalid pet id 6"));
  EXPECT_EQ(model->PetId(), -1);
  EXPECT_EQ(model->Pet(), nullptr);
  // The old pointer can still be read because the pet is switched off and kept for reuse, not
  // destroyed.
  EXPECT_FALSE(pet->gameObject()->activeSelf()) << "the old pet went back to the pool";

  // The action repeats from the model's showing: none before 10 s, then every 5 s.
  model->gameObject()->SetActive(false);
  model->gameObject()->SetActive(true);
  model->Change(TypeEquipment::Pet, 0);
  engine::Animator* animator = model->Pet()->Animator();
  ASSERT_NE(animator, nullptr);
  auto acting = [&] { return animator->GetCurrentAnimatorStateInfo(0).name == "Action"; };
  // 9.9 s is just short of the first action and 10.1 s just past it, close enough for the action
  // still to be playing.
  engine.Advance(9.9);
  EXPECT_FALSE(acting());
  engine.Advance(0.2);
  EXPECT_TRUE(acting());
}

TEST_F(ShopTest, APetWhoseOwnerWalksAwayPicksATargetNearTheOwnerAtOnce) {
  RegisterBlockFigureTemplates();
  GameObject* ownerObject = GameObject::Create("Owner");
  auto* owner = ownerObject->AddComponent<Character>();
  // The pet's spot is one unit along x from its owner, and it may pick targets within 5 units of
  // that spot.
  Pet* pet = Pet::Spawn(owner, DataTextureSkin::Standard(), {1.0f, 0.0f, 0.0f}, 5.0f, 1);
  ASSERT_NE(pet, nullptr);
  engine.Advance(0.5);
  // A jump of 40 units, far beyond that radius, so whatever target the pet had is now out of
  // reach. A single frame must be enough for it to choose a new one.
  ownerObject->transform()->SetPosition({40.0f, 0.0f, 0.0f});
  engine.Advance(1.0 / 60);
  const glm::vec3 target = pet->Target();
  // The new owner position plus the spot's offset, 40 + 1 = 41. Height is left out of the
  // distance, and the small margin allows for float rounding.
  const glm::vec3 near = glm::vec3(41.0f, 0.0f, 0.0f);
  EXPECT_LE(glm::length(glm::vec3(target.x, 0, target.z) - near), 5.0f + 1e-3f)
      << target.x << "," << target.z;
}

TEST_F(ShopTest, ShopPagesAndCardsAreMadeOnceAndNeverRemoved) {
  GameObject* root = GameObject::Create("Content");
  auto* content = root->AddComponent<ShopContent>();
  GameObject* panel = GameObject::Create("Panel", root->transform());
  content->rectTransParent = panel->AddComponent<engine::RectTransform>();
  // Each page holds a Grid child, and the cards are placed in that grid. That is why a card's page
  // is its parent's parent in the check below.
  content->pageTemplate = [](engine::Transform* parent) {
    GameObject* page = GameObject::Create("Page", parent);
    GameObject::Create("Grid", page->transform());
    return page;
  };
  content->itemTemplate = [](engine::Transform* parent, TypeEquipment, int) {
    return GameObject::Create("Item", parent)->AddComponent<ItemSkinShop>();
  };
  // Thirteen items spill over onto a third page. Page names count from 1 and item names from 0, so
  // the last card is Item_12 on Page_3.
  std::vector<DataShop> items(13);
  for (int i = 0; i < 13; ++i) items[i].idSkin = i;
  content->InitContent(items, true);
  ASSERT_EQ(content->pages.size(), 3u);
  ASSERT_EQ(content->itemSkins.size(), 13u);
  EXPECT_EQ(content->pages[2]->name(), "Page_3");
  EXPECT_EQ(content->itemSkins[12]->name(), "Item_12");
  EXPECT_EQ(content->itemSkins[12]->transform()->parent()->parent(),
            content->pages[2]->transform());
  // An index from 0, so three pages give 2.
  EXPECT_EQ(content->maxIndex, 2);
  // The shorter list fits on one page. The 13 cards already made are kept for later use, and what
  // shrinks is the last page that can be reached, from 2 to 0.
  content->InitContent(std::vector<DataShop>(items.begin(), items.begin() + 5), false);
  EXPECT_EQ(content->itemSkins.size(), 13u);
  EXPECT_EQ(content->maxIndex, 0);
}
