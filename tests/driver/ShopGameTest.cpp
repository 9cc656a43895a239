#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "DriverProcess.h"
#include "Player.h"

using Json = DriverProcess::Json;
namespace fs = std::filesystem;
using play::Has;

namespace {

// A player in the lobby of the shipped game, who opens the shop and presses what it shows.
struct Shopper : play::Player {
  explicit Shopper(std::vector<std::pair<std::string, int>> prefs = {}) {
    for (auto& [key, value] : prefs) game.Cmd("setPref", {{"key", key}, {"int", value}});
    Step(6.0);  // past the loading screen
  }
  void Shop(const std::string& button) { MustTap("ShopCharacter", button); }
  Json OpenShop() {
    MustTap("UiMainLobby", "btnSkin");
    // A person sees the shop a frame later, once its buttons are live.
    Step(0.1);
    return Until([](const Json& s) { return s["shop"].is_object(); });
  }
  static Json Item(const Json& s, int id) {
    for (const Json& item : s["shop"]["items"])
      if (item["id"] == id) return item;
    return Json();
  }
  Json Log() { return game.Cmd("log")["log"]; }
  static bool Logged(const Json& log, const std::string& text) {
    for (const Json& e : log)
      if (e["text"].get<std::string>().find(text) != std::string::npos) return true;
    return false;
  }
};

}  // namespace

TEST(ShopGame, AFreshInstallWearsTheStartingItemsAndTheShopOpensOnTheSkinTab) {
  Shopper p;
  Json s = p.State();
  EXPECT_EQ(s["lobbyHero"], (Json{{"skin", 0}, {"armor", 0}}));
  Json prefs = p.game.Cmd("prefs")["prefs"];
  EXPECT_FALSE(prefs.contains("DataEquipSkinWeapon")) << "no hat is worn";
  EXPECT_FALSE(prefs.contains("DataEquipSkinPet")) << "no pet is worn";

  s = p.OpenShop();
  ASSERT_TRUE(s["shop"].is_object()) << s.dump();
  EXPECT_EQ(s["shop"]["tab"], 0);
  EXPECT_EQ(s["shop"]["kind"], "Skin");
  EXPECT_EQ(s["shop"]["page"], 0);
  // The shipped thirteen skins: three pages, thirteen cards, three dots with the first lit.
  EXPECT_EQ(s["shop"]["pages"], 3);
  EXPECT_EQ(s["shop"]["items"].size(), 13u);
  EXPECT_EQ(s["shop"]["indicators"], (Json{true, false, false}));
  EXPECT_EQ(Shopper::Item(s, 0)["buttons"], Json{"REMOVE"});
  EXPECT_TRUE(Shopper::Item(s, 0)["equipped"].get<bool>());
  // The model for hats and pets stands beside the hero with no pet and the basic hat.
  EXPECT_EQ(s["shop"]["preview"]["pet"], -1);
  EXPECT_EQ(s["shop"]["preview"]["hat"], 11);

  // Home again, then into a level: the hero there wears skin 0 and armour 0 too.
  p.Shop("btnBack");
  s = p.Until([](const Json& s) { return Has(s["screens"], "UiMainLobby"); });
  ASSERT_TRUE(s["shop"].is_null());
  p.MustTap("UiMainLobby", "btnPlay");
  s = p.Until([](const Json& s) { return s["hero"].is_object(); });
  ASSERT_TRUE(s["hero"].is_object()) << s.dump();
  bool sawLevelHero = false;
  for (const Json& w : s["worn"])
    if (w["scene"].get<int>() >= 4) {
      sawLevelHero = true;
      EXPECT_EQ(w["skin"], 0) << w.dump();
      EXPECT_EQ(w["armor"], 0) << w.dump();
    }
  EXPECT_TRUE(sawLevelHero) << s["worn"].dump();
}

TEST(ShopGame, BuyingWithExactlyThePriceWearsTheItemAndTooLittleGoldShowsTheNote) {
  Shopper p({{"GOLD", 300}});
  Json s = p.OpenShop();
  ASSERT_EQ(Shopper::Item(s, 1)["price"], 300);
  p.Shop("Item_1/UNLOCK_BY_COIN");
  s = p.State();
  EXPECT_EQ(s["gold"], 0);
  EXPECT_TRUE(Shopper::Item(s, 1)["owned"].get<bool>());
  EXPECT_TRUE(Shopper::Item(s, 1)["equipped"].get<bool>());
  EXPECT_EQ(Shopper::Item(s, 1)["buttons"], Json{"REMOVE"});
  EXPECT_EQ(Shopper::Item(s, 0)["buttons"], Json{"USE"});
  EXPECT_EQ(s["lobbyHero"]["skin"], 1);
  Json events = p.game.Cmd("events")["events"];

  // 0 gold for a 500 card: the note floats up and fades; nothing is bought.
  p.Shop("Item_3/UNLOCK_BY_COIN");
  s = p.State();
  EXPECT_TRUE(s["shop"]["notEnoughGold"].get<bool>());
  EXPECT_EQ(s["gold"], 0);
  EXPECT_FALSE(Shopper::Item(s, 3)["owned"].get<bool>());
  EXPECT_EQ(Shopper::Item(s, 3)["buttons"], Json{"UNLOCK_BY_COIN"});
  EXPECT_EQ(s["lobbyHero"]["skin"], 1);
  p.Step(1.6);
  EXPECT_FALSE(p.State()["shop"]["notEnoughGold"].get<bool>());

  // Taking it off wears skin 0 again; wearing it again needs no gold.
  p.Shop("Item_1/REMOVE");
  s = p.State();
  EXPECT_TRUE(Shopper::Item(s, 0)["equipped"].get<bool>());
  EXPECT_EQ(Shopper::Item(s, 1)["buttons"], Json{"USE"});
  EXPECT_EQ(s["lobbyHero"]["skin"], 0);
  p.Shop("Item_1/USE");
  s = p.State();
  EXPECT_TRUE(Shopper::Item(s, 1)["equipped"].get<bool>());
  EXPECT_EQ(s["gold"], 0);
  EXPECT_EQ(p.game.Cmd("prefs")["prefs"]["DataEquipSkinSkin"]["int"], 1);

  // The shop still works for the player: another tab, and home.
  p.Shop("Tab_1");
  EXPECT_EQ(p.State()["shop"]["kind"], "Armor");
  p.Shop("btnBack");
  s = p.Until([](const Json& s) { return Has(s["screens"], "UiMainLobby"); });
  EXPECT_EQ(s["lobbyHero"], (Json{{"skin", 1}, {"armor", 0}}));
}

TEST(ShopGame, AThreeVideoItemCountsEachRewardAndNoVideoCountsNothing) {
  Shopper p;
  Json s = p.OpenShop();
  ASSERT_EQ(Shopper::Item(s, 6)["video"], "0/3");
  // The video plays to its end (it closes by itself headless), then the reward counts. The
  // player looks at the card a moment first: the network loads the next video meanwhile.
  auto watchOne = [&](const std::string& expected) {
    p.Step(3.0);
    p.Shop("Item_6/UNLOCK_BY_VIDEO");
    p.Until([](const Json& s) { return !s["adShowing"].is_null(); }, 3.0);
    return p.Until(
        [&](const Json& s) {
          const Json item = Shopper::Item(s, 6);
          return s["adShowing"].is_null() && (item["video"] == expected || item["owned"] == true);
        },
        25.0);
  };
  s = watchOne("1/3");
  EXPECT_EQ(Shopper::Item(s, 6)["video"], "1/3") << s.dump();
  s = watchOne("2/3");
  EXPECT_EQ(Shopper::Item(s, 6)["video"], "2/3");
  EXPECT_FALSE(Shopper::Item(s, 6)["owned"].get<bool>());
  s = watchOne("");
  EXPECT_TRUE(Shopper::Item(s, 6)["owned"].get<bool>());
  EXPECT_TRUE(Shopper::Item(s, 6)["equipped"].get<bool>());
  EXPECT_EQ(Shopper::Item(s, 6)["buttons"], Json{"REMOVE"});
  EXPECT_EQ(s["lobbyHero"]["skin"], 6);

  // No connection: the player is told, and the count stays.
  ASSERT_TRUE(p.game.Cmd("ads", {{"mode", "offline"}})["ok"].get<bool>());
  p.Shop("Item_10/UNLOCK_BY_VIDEO");
  s = p.Until([](const Json& s) { return Has(s["screens"], "PopupDialogCanvas"); }, 3.0);
  EXPECT_TRUE(Has(s["screens"], "PopupDialogCanvas")) << s.dump();
  EXPECT_EQ(Shopper::Item(s, 10)["video"], "0/3");
  p.game.Cmd("ads", {{"mode", "online"}});
  p.MustTap("PopupDialogCanvas", "btnClose");
  // No video to fill: whatever the network shows instead pays no reward.
  ASSERT_TRUE(p.game.Cmd("ads", {{"mode", "nofill"}})["ok"].get<bool>());
  p.Step(3.0);
  p.Shop("Item_10/UNLOCK_BY_VIDEO");
  s = p.Until(
      [](const Json& s) { return s["adShowing"].is_null() && !Has(s["screens"], "WaitingCanvas"); },
      25.0);
  if (Has(s["screens"], "PopupDialogCanvas")) p.MustTap("PopupDialogCanvas", "btnClose");
  EXPECT_EQ(Shopper::Item(p.State(), 10)["video"], "0/3");
  EXPECT_FALSE(Shopper::Item(p.State(), 10)["owned"].get<bool>());
  s = p.Until([](const Json& s) { return !Has(s["screens"], "PopupNoInternet"); });
  p.Shop("btnBack");
  EXPECT_TRUE(Has(p.State()["screens"], "UiMainLobby"));
}

TEST(ShopGame, PreviewsAreUndoneOnLeavingAndHatsAndPetsShowOnTheModel) {
  Shopper p;
  p.OpenShop();
  p.Shop("Item_5/btnView");
  EXPECT_EQ(p.State()["lobbyHero"]["skin"], 5);
  p.Shop("Tab_1");
  p.Shop("Item_3/btnView");
  Json s = p.State();
  EXPECT_EQ(s["lobbyHero"], (Json{{"skin", 5}, {"armor", 3}}));

  p.Shop("Tab_2");
  p.Shop("Item_4/btnView");
  s = p.State();
  EXPECT_EQ(s["shop"]["preview"]["hat"], 4);
  EXPECT_EQ(s["lobbyHero"], (Json{{"skin", 5}, {"armor", 3}})) << "the hero wears no hats";
  p.Shop("Tab_3");
  p.Shop("Item_2/btnView");
  s = p.State();
  EXPECT_EQ(s["shop"]["preview"]["pet"], 2);
  EXPECT_TRUE(s["shop"]["preview"]["petShown"].get<bool>());
  EXPECT_TRUE(p.Log().empty() || !Shopper::Logged(p.Log(), "typeEquipment"));

  p.Shop("btnBack");
  s = p.Until([](const Json& s) { return Has(s["screens"], "UiMainLobby"); });
  EXPECT_EQ(s["lobbyHero"], (Json{{"skin", 0}, {"armor", 0}}));
  // Nothing was bought or worn by looking.
  Json prefs = p.game.Cmd("prefs")["prefs"];
  EXPECT_EQ(prefs["DataEquipSkinSkin"]["int"], 0);
  EXPECT_FALSE(prefs.contains("DataEquipSkinWeapon"));
  // The lobby goes on: the shop opens again on the skins.
  s = p.OpenShop();
  EXPECT_EQ(s["shop"]["kind"], "Skin");
  EXPECT_EQ(s["shop"]["preview"]["pet"], -1);
}

TEST(ShopGame, ASwipeTurnsThePageAndTheDotsFollow) {
  Shopper p;
  p.OpenShop();
  // Drag a card leftwards across most of the page (reference pixels, origin top left).
  p.game.Cmd("pointer", {{"action", "down"}, {"x", 800}, {"y", 1150}});
  for (int i = 1; i <= 12; ++i) {
    p.game.Cmd("pointer", {{"action", "move"}, {"x", 800 - i * 50}, {"y", 1150}});
    p.game.Cmd("step", {{"frames", 1}});
  }
  p.game.Cmd("pointer", {{"action", "up"}, {"x", 200}, {"y", 1150}});
  p.Step(0.5);
  Json s = p.State();
  EXPECT_EQ(s["shop"]["page"], 1);
  EXPECT_EQ(s["shop"]["indicators"], (Json{false, true, false}));
  // The page shown takes presses: a card of page 2 previews.
  p.Shop("Item_9/btnView");
  EXPECT_EQ(p.State()["lobbyHero"]["skin"], 9);
  // Opening the shop again starts on page 0.
  p.Shop("btnBack");
  s = p.OpenShop();
  EXPECT_EQ(s["shop"]["page"], 0);
  EXPECT_EQ(s["shop"]["indicators"], (Json{true, false, false}));
}

TEST(ShopGame, BadStoredIdsAreLoggedAndChangeNothing) {
  Shopper p({{"DataEquipSkinWeapon", 99}, {"DataEquipSkinPet", 99}});
  Json s = p.OpenShop();
  Json log = p.Log();
  EXPECT_TRUE(Shopper::Logged(log, "ShopPreview has invalid hat id 99")) << log.dump();
  EXPECT_TRUE(Shopper::Logged(log, "ShopPreview has invalid pet id 99")) << log.dump();
  EXPECT_EQ(s["shop"]["preview"]["hat"], 11) << "the player's figure falls back to the basic hat";
  EXPECT_EQ(s["shop"]["preview"]["pet"], -1);
  // A skin id with no colour: logged on leaving, and the hero keeps what it shows.
  p.game.Cmd("setPref", {{"key", "DataEquipSkinSkin"}, {"int", 13}});
  p.Shop("btnBack");
  log = p.Log();
  EXPECT_TRUE(Shopper::Logged(log, "This skin has invalid wear id 13")) << log.dump();
  EXPECT_EQ(p.State()["lobbyHero"]["skin"], 0);
}

TEST(ShopGame, BadCatalogueDataStopsTheGameNamingTheFileAndField) {
  // The game's data folder ($QUORRA_GAME_DATA), whose catalogue lacks a price.
  const fs::path dir = fs::temp_directory_path() / ("shop-bad-" + std::to_string(::getpid()));
  fs::create_directories(dir / "data");
  std::error_code ec;
  fs::copy(fs::path(QUORRA_SOURCE_DIR) / "data", dir / "data", fs::copy_options::recursive);
  std::ofstream(dir / "data/shop.json")
      << R"({"Armor": [{"idSkin": 0, "typeUnlock": ["COIN"]}], "Weapon": [], "Skin": [], "Pet": []})";
  const fs::path err = dir / "err.txt";
  const std::string cmd = "QUORRA_GAME_DATA=" + (dir / "data").string() + " " + QUORRA_BINARY +
                          " --headless --seconds 1 --data-dir " + (dir / "saves").string() + " 2>" +
                          err.string() + " >/dev/null";
  const int status = std::system(cmd.c_str());
  std::ifstream in(err);
  const std::string message((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove_all(dir, ec);
  EXPECT_NE(status, 0);
  EXPECT_NE(message.find("shop.json"), std::string::npos) << message;
  EXPECT_NE(message.find("Armor[0].numberCoinUnlock"), std::string::npos) << message;
}

TEST(ShopGame, TakingOffAHatOrAPetWearsNoneRatherThanAnUnboughtFirstOne) {
  Shopper p({{"GOLD", 200 + 800}});
  p.OpenShop();
  p.Shop("Tab_2");
  p.Shop("Item_1/UNLOCK_BY_COIN");
  Json s = p.State();
  EXPECT_TRUE(Shopper::Item(s, 1)["equipped"].get<bool>());
  EXPECT_EQ(s["shop"]["preview"]["hat"], 1);
  p.Shop("Item_1/REMOVE");
  s = p.State();
  EXPECT_EQ(p.game.Cmd("prefs")["prefs"]["DataEquipSkinWeapon"]["int"], -1);
  EXPECT_EQ(Shopper::Item(s, 0)["buttons"], Json{"UNLOCK_BY_COIN"}) << "hat 0 is still for sale";
  EXPECT_EQ(Shopper::Item(s, 1)["buttons"], Json{"USE"});
  EXPECT_EQ(s["shop"]["preview"]["hat"], 11);

  p.Shop("Tab_3");
  p.Shop("Item_0/UNLOCK_BY_COIN");
  s = p.State();
  EXPECT_EQ(s["gold"], 0);
  EXPECT_TRUE(s["shop"]["preview"]["petShown"].get<bool>());
  p.Shop("Item_0/REMOVE");
  s = p.State();
  EXPECT_EQ(p.game.Cmd("prefs")["prefs"]["DataEquipSkinPet"]["int"], -1);
  EXPECT_EQ(s["shop"]["preview"]["pet"], -1);
  EXPECT_FALSE(s["shop"]["preview"]["petShown"].get<bool>());
  p.Shop("btnBack");
  EXPECT_TRUE(Has(p.State()["screens"], "UiMainLobby"));
}

TEST(ShopGame, SpinClosesTheShopAndOpensTheLuckyWheel) {
  Shopper p;
  Json s = p.OpenShop();
  ASSERT_EQ(Shopper::Item(s, 5)["buttons"], (Json{"SPIN", "UNLOCK_BY_COIN"}));
  p.Shop("Item_5/SPIN");
  s = p.Until([](const Json& s) { return Has(s["screens"], "LuckyWheel"); }, 2.0);
  EXPECT_TRUE(Has(s["screens"], "LuckyWheel")) << s["screens"].dump();
  EXPECT_TRUE(s["shop"].is_null());
  EXPECT_EQ(s["lobbyHero"], (Json{{"skin", 0}, {"armor", 0}}));
  // And back to the lobby from the wheel.
  p.Step(0.1);
  p.MustTap("LuckyWheel", "btnBack");
  s = p.Until([](const Json& s) { return Has(s["screens"], "UiMainLobby"); }, 2.0);
  EXPECT_TRUE(Has(s["screens"], "UiMainLobby"));
}

TEST(ShopGame, TheCastleHeroWearsArmourZeroWhileTheLobbyHeroWearsTheEquippedSet) {
  DriverProcess game;
  // Display level 6, so the castle is open, and armour 3 bought and worn.
  game.Cmd("setPref",
           {{"key", "DataLevel"},
            {"string",
             R"({"levelType":0,"displayLevel":6,"isKeyCollected":false,)"
             R"("levelTypesIndex":{"Normal":{"levelType":0,"currentLevel":6,"maxLevel":6}}})"}});
  // (A player who has played before: the starting items are owned, so the start leaves what
  // is worn alone.)
  for (const char* owned : {"DataTypeSkinSkin0", "DataTypeSkinArmor0", "DataTypeSkinArmor3"})
    game.Cmd("setPref", {{"key", owned}, {"int", 1}});
  game.Cmd("setPref", {{"key", "DataEquipSkinSkin"}, {"int", 0}});
  game.Cmd("setPref", {{"key", "DataEquipSkinArmor"}, {"int", 3}});
  game.Cmd("step", {{"seconds", 6.0}});
  Json s = game.Cmd("state");
  EXPECT_EQ(s["lobbyHero"]["armor"], 3) << s.dump();
  Json a = game.Cmd("tap", {{"screen", "UiMainLobby"}, {"button", "btnGift"}});
  ASSERT_TRUE(a["ok"].get<bool>()) << a.dump();
  auto castleHero = [&](const Json& state) {
    for (const Json& w : state["worn"])
      if (w["scene"] == 3) return w;
    return Json();
  };
  for (int i = 0; i < 60 && castleHero(s).is_null(); ++i) {
    game.Cmd("step", {{"seconds", 0.1}});
    s = game.Cmd("state");
  }
  game.Cmd("step", {{"seconds", 0.5}});  // the castle's first frames: the hero dresses
  s = game.Cmd("state");
  const Json hero = castleHero(s);
  const bool sawCastleHero = hero.is_object();
  if (sawCastleHero) {
    EXPECT_EQ(hero["armor"], 0) << hero.dump();
    EXPECT_EQ(hero["skin"], 0) << hero.dump();
  }
  EXPECT_TRUE(sawCastleHero) << s.dump();
  // Home again: the lobby hero wears armour 3 once more.
  game.Cmd("step", {{"seconds", 1.0}});
  a = game.Cmd("tap", {{"screen", "UiCastle"}, {"button", "btnBack"}});
  ASSERT_TRUE(a["ok"].get<bool>()) << a.dump();
  for (int i = 0; i < 60 && !game.Cmd("state")["lobbyHero"].is_object(); ++i)
    game.Cmd("step", {{"seconds", 0.1}});
  EXPECT_EQ(game.Cmd("state")["lobbyHero"]["armor"], 3);
  game.Cmd("quit");
  game.Wait();
}
