#include <algorithm>
#include <cstdio>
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

// The stored level record at a display level past the castle's lock.
const char kRecord[] =
    R"({"levelType":0,"displayLevel":7,"isKeyCollected":false,"levelTypesIndex":{"Normal":{"levelType":0,"currentLevel":7,"maxLevel":7}}})";

std::string Key(const std::string& prefix, int tower, int floor, int pos = -1) {
  return prefix + std::to_string(tower) + std::to_string(floor) +
         (pos >= 0 ? std::to_string(pos) : "");
}

// A player past the castle's lock, in the lobby; `prefs` are stored before anything loads.
struct Player : play::Player {
  explicit Player(std::vector<std::pair<std::string, Json>> prefs = {}, std::string dataDir = "")
      : play::Player({}, std::move(dataDir)) {
    game.Cmd("setPref", {{"key", "DataLevel"}, {"string", kRecord}});
    for (auto& [key, value] : prefs) {
      Json cmd = {{"key", key}};
      if (value.is_number_float())
        cmd["float"] = value;
      else
        cmd["int"] = value;
      EXPECT_TRUE(game.Cmd("setPref", cmd)["ok"].get<bool>());
    }
    Step(6.0);  // past the loading screen
  }
  Json Castle() { return State()["castle"]; }
  // Read without a check of its own: the castle tests check the fields they read.
  Json Widget(const std::string& screen, const std::string& name) {
    return game.Cmd("widget", {{"screen", screen}, {"name", name}})["widget"];
  }
  Json Prefs() { return game.Cmd("prefs")["prefs"]; }
  // From the lobby into the castle through its button, as a person goes there.
  Json EnterCastle() {
    Json a = Tap("UiMainLobby", "btnGift");
    EXPECT_TRUE(a["ok"].get<bool>()) << a.dump();
    Json c;
    for (int i = 0; i < 60 && c.is_null(); ++i) {
      Step(0.1);
      c = Castle();
    }
    Step(1.5);  // the transition's cover clears
    return Castle();
  }
  Json Drag(const Json& from, const Json& to, double seconds = 0.25, double hold = 0.0) {
    Json a = game.Cmd("drag", {{"from", from}, {"to", to}, {"seconds", seconds}, {"hold", hold}});
    EXPECT_TRUE(a["ok"].get<bool>()) << a.dump();
    return a;
  }
  // The hero carried over a room; the hero hangs below the finger, so the finger is on the room.
  Json DragHero(int room, double hold = 0.0) {
    Json c = Castle();
    return Drag(c["hero"]["screen"],
                c["towers"][c["currentTower"].get<int>()]["rooms"][room]["screen"], 0.25, hold);
  }
  Json Room(int room, int tower = 0) { return Castle()["towers"][tower]["rooms"][room]; }
  Json Feedback() { return game.Cmd("feedback"); }
};

int IntPref(const Json& prefs, const std::string& key) {
  return prefs.contains(key) ? prefs[key]["int"].get<int>() : -999;
}

}  // namespace

TEST(Castle, FirstVisitShowsTheDataRoomsOneCustomerNoGirlAndBothHints) {
  Player p;
  Json c = p.EnterCastle();
  ASSERT_TRUE(c.is_object());
  EXPECT_EQ(c["currentTower"], 0);
  EXPECT_EQ(c["firstVisit"], true);
  EXPECT_EQ(c["girlQuantity"], 0);
  EXPECT_EQ(c["towers"][0]["unlocked"], true);
  EXPECT_EQ(c["towers"][0]["active"], true);
  EXPECT_EQ(c["towers"][1]["unlocked"], false);
  EXPECT_EQ(c["towers"][1]["active"], false);
  // The rooms are as data/castle.json gives them.
  std::ifstream file(std::string(QUORRA_SOURCE_DIR) + "/data/castle.json");
  Json data = Json::parse(file);
  for (int t = 0; t < 2; ++t)
    for (int r = 0; r < 10; ++r) {
      const Json& want = data["brothelRoomData"][t]["ListBrothelRoomInfo"][r];
      const Json& room = c["towers"][t]["rooms"][r];
      EXPECT_EQ(room["unlocked"], want["IsUnlocked"]) << t << "/" << r;
      EXPECT_EQ(room["unlockType"], want["UnlockType"]) << t << "/" << r;
      EXPECT_EQ(room["coinToUnlock"], want["CoinToUnlock"]) << t << "/" << r;
      EXPECT_EQ(room["screen"].is_null(), t == 1) << t << "/" << r;
    }
  EXPECT_EQ(c["waitingCustomers"].size(), 1u);
  EXPECT_EQ(c["waitingGirls"].size(), 0u);
  EXPECT_EQ(p.Widget("UiCastle", "txtCastle")["text"], "城堡 1");
  EXPECT_EQ(p.Widget("UiCastle", "btnNext")["active"], false);
  EXPECT_EQ(p.Widget("UiCastle", "btnPrev")["active"], false);
  EXPECT_EQ(c["hints"], Json({{"girl", true}, {"hero", true}}));
  EXPECT_EQ(c["confetti"], false);

  // No interstitial while the first visit lasts.
  p.game.Cmd("events");
  p.Step(30.0);
  const Json events = p.game.Cmd("events")["events"];  // held: the answer is a temporary
  for (const Json& e : events)
    EXPECT_EQ(e.dump().find("castle_afk_interstitial"), std::string::npos) << e.dump();

  // Back marks both first-visit flags done; the lobby works again.
  ASSERT_TRUE(p.Tap("UiCastle", "btnBack")["ok"].get<bool>());
  p.Step(3.0);
  Json s = p.State();
  EXPECT_TRUE(s["castle"].is_null());
  EXPECT_TRUE(Has(s["screens"], "UiMainLobby")) << s.dump();
  Json prefs = p.Prefs();
  EXPECT_EQ(IntPref(prefs, "DataBrothel First time Brothel"), 1);
  EXPECT_EQ(IntPref(prefs, "DataBrothel First time player Brothel"), 1);
  // The next visit is not a first one: interstitials every 25 s.
  c = p.EnterCastle();
  EXPECT_EQ(c["firstVisit"], false);
  p.game.Cmd("events");
  p.Step(26.0);
  EXPECT_NE(p.game.Cmd("events").dump().find("castle_afk_interstitial"), std::string::npos);
}

TEST(Castle, GirlsWaitFiveAtATimeAndAFullRoomCancelsTheMove) {
  Player p({{"DataBrothel girl quantity ", 7}});
  Json c = p.EnterCastle();
  ASSERT_EQ(c["waitingGirls"].size(), 5u);
  const Json room0 = c["towers"][0]["rooms"][0]["screen"];
  // A waiting girl dropped outside every room goes back and the hint shows again.
  p.Drag(c["waitingGirls"][0], {540, 1850});
  c = p.Castle();
  EXPECT_EQ(c["girlQuantity"], 7);
  EXPECT_EQ(c["waitingGirls"].size(), 5u);
  EXPECT_EQ(c["hints"]["girl"], true);

  p.Drag(c["waitingGirls"][0], room0);
  c = p.Castle();
  EXPECT_EQ(c["girlQuantity"], 6);
  EXPECT_EQ(c["firstVisit"], false);
  EXPECT_EQ(c["hints"]["girl"], false);
  EXPECT_EQ(c["towers"][0]["rooms"][0]["girls"], Json::array({true, false}));
  p.Drag(c["waitingGirls"][0], room0);
  c = p.Castle();
  EXPECT_EQ(c["girlQuantity"], 5);
  ASSERT_EQ(c["towers"][0]["rooms"][0]["girls"], Json::array({true, true}));

  // The room is full: the girl goes back to the line and nothing stored changes.
  const Json before = p.Prefs();
  p.Drag(c["waitingGirls"][0], room0);
  c = p.Castle();
  EXPECT_EQ(c["girlQuantity"], 5);
  EXPECT_EQ(c["waitingGirls"].size(), 3u);
  EXPECT_EQ(p.Prefs(), before);
  // A locked room takes no girl either; the line can still be used afterwards.
  p.Drag(c["waitingGirls"][0], c["towers"][0]["rooms"][1]["screen"]);
  EXPECT_EQ(p.Castle()["girlQuantity"], 5);
  EXPECT_EQ(p.Prefs(), before);
}

TEST(Castle, CoinRoomsArePaidAtOnceOrInTwentyCoinStepsThatAreStored) {
  Player p({{"GOLD", 1000}});
  Json c = p.EnterCastle();
  p.Feedback();
  // Gold covers the price: all of it at once.
  p.DragHero(1);
  p.Step(0.2);
  Json s = p.State();
  EXPECT_EQ(s["gold"], 900);
  EXPECT_EQ(s["castle"]["towers"][0]["rooms"][1]["unlocked"], true);
  Json f = p.Feedback();
  EXPECT_EQ(f["vibrations"], Json::array({100, 100})) << f.dump();
  EXPECT_TRUE(Has(f["sounds"], "ShopPurchase")) << f.dump();
  EXPECT_EQ(IntPref(p.Prefs(), Key("DataBrothel unlockRoom ", 0, 1)), 1);
  // The hero landed in the open room and can be picked up again; its hint is done only after
  // a second drop into a room.
  EXPECT_EQ(p.Castle()["hero"]["controllable"], true);
  EXPECT_NE(IntPref(p.Prefs(), "DataBrothel First time player Brothel"), 1);

  // 50 gold for a room of 250: two steps of 20 while held, then the payments stop.
  p.game.Cmd("setPref", {{"key", "GOLD"}, {"int", 50}});
  p.DragHero(3, 0.5);
  s = p.State();
  EXPECT_EQ(s["gold"], 10);
  Json room = s["castle"]["towers"][0]["rooms"][3];
  EXPECT_EQ(room["unlocked"], false);
  EXPECT_EQ(room["coinToUnlock"], 210);
  EXPECT_EQ(IntPref(p.Prefs(), Key("DataBrothel coinToUnlock ", 0, 3)), 210);
  f = p.Feedback();
  EXPECT_EQ(std::count(f["sounds"].begin(), f["sounds"].end(), Json("Coin")), 2) << f.dump();
  // Later, with the rest in hand, the next drag pays it at once.
  p.game.Cmd("setPref", {{"key", "GOLD"}, {"int", 210}});
  p.DragHero(3);
  s = p.State();
  EXPECT_EQ(s["gold"], 0);
  EXPECT_EQ(s["castle"]["towers"][0]["rooms"][3]["unlocked"], true);
  EXPECT_EQ(IntPref(p.Prefs(), "DataBrothel First time player Brothel"), 1);
  EXPECT_EQ(s["castle"]["hints"]["hero"], false);
}

TEST(Castle, AVideoRoomAsksForAVideoAfterHalfASecondOfHolding) {
  Player p;
  Json c = p.EnterCastle();
  const Json hero = c["hero"]["screen"];
  const Json video = c["towers"][0]["rooms"][2]["screen"];
  const Json coin = c["towers"][0]["rooms"][3]["screen"];
  auto asked = [&p] {
    return p.game.Cmd("events").dump().find("video_reward_brothelRoomunlock") != std::string::npos;
  };
  asked();
  // Held 0.3 s, moved off to another room, back for 0.3 s: the hold started over.
  p.game.Cmd("pointer", {{"action", "down"}, {"x", hero[0]}, {"y", hero[1]}});
  p.Step(0.05);
  p.game.Cmd("pointer", {{"action", "move"}, {"x", video[0]}, {"y", video[1]}});
  p.Step(0.3);
  p.game.Cmd("pointer", {{"action", "move"}, {"x", coin[0]}, {"y", coin[1]}});
  p.Step(0.1);
  p.game.Cmd("pointer", {{"action", "move"}, {"x", video[0]}, {"y", video[1]}});
  p.Step(0.3);
  p.game.Cmd("pointer", {{"action", "up"}, {"x", video[0]}, {"y", video[1]}});
  p.Step(0.05);
  EXPECT_FALSE(asked());

  // No video to show: the room stays locked and the hero is back on its spot.
  p.game.Cmd("ads", {{"mode", "nofill"}});
  p.Drag(hero, video, 0.25, 0.6);
  EXPECT_TRUE(asked());
  p.Step(3.0);
  c = p.Castle();
  EXPECT_EQ(c["towers"][0]["rooms"][2]["unlocked"], false);
  EXPECT_EQ(c["hero"]["screen"], hero);
  EXPECT_EQ(c["hero"]["controllable"], true);

  // With a video: watched to its end, the room opens.
  p.game.Cmd("ads", {{"mode", "fill"}});
  p.Step(30.0);  // the network loads a video again
  p.Drag(hero, video, 0.25, 0.6);
  EXPECT_TRUE(asked());
  Json s = p.State();
  for (int i = 0; i < 600 && !s["castle"]["towers"][0]["rooms"][2]["unlocked"].get<bool>(); ++i) {
    p.Step(0.1);
    s = p.State();
  }
  EXPECT_EQ(s["castle"]["towers"][0]["rooms"][2]["unlocked"], true);
  EXPECT_EQ(IntPref(p.Prefs(), Key("DataBrothel unlockRoom ", 0, 2)), 1);
}

TEST(Castle, ACustomerEarnsOnlyWhileItsRoomHasAGirlAndKeepsItsTimeWhenMoved) {
  Player p({{"DataBrothel girl quantity ", 1}, {"GOLD", 500}});
  Json c = p.EnterCastle();
  const Json room0 = c["towers"][0]["rooms"][0]["screen"];
  p.Drag(c["waitingCustomers"][0], room0);
  p.Step(5.0);
  Json s = p.State();
  EXPECT_EQ(s["gold"], 500);
  EXPECT_EQ(s["castle"]["towers"][0]["rooms"][0]["customers"][0]["servedTime"], 0.0);

  p.Drag(s["castle"]["waitingGirls"][0], room0);
  p.Step(4.1);
  s = p.State();
  EXPECT_EQ(s["gold"], 502);
  const double served = s["castle"]["towers"][0]["rooms"][0]["customers"][0]["servedTime"];
  EXPECT_NEAR(served, 4.1, 0.3);
  EXPECT_GE(s["castle"]["coinsInFlight"].get<int>(), 1);

  // Moved to another open room (bought first), it keeps its served time; the old slot's
  // stored timer is 0 and, with no girl there, it stops earning.
  p.DragHero(1);
  s = p.State();
  const Json customerAt = p.Castle()["towers"][0]["rooms"][0]["screen"];
  Json from = {customerAt[0].get<double>() + 216, customerAt[1]};  // its slot, right of centre
  p.Drag(from, s["castle"]["towers"][0]["rooms"][1]["screen"]);
  s = p.State();
  Json moved = s["castle"]["towers"][0]["rooms"][1]["customers"][0];
  ASSERT_TRUE(moved.is_object()) << s["castle"]["towers"][0].dump();
  EXPECT_NEAR(moved["servedTime"].get<double>(), served, 0.3);
  EXPECT_TRUE(s["castle"]["towers"][0]["rooms"][0]["customers"][0].is_null());
  Json prefs = p.Prefs();
  EXPECT_EQ(prefs[Key("DataBrothel customer time", 0, 0, 0)]["float"], 0.0);
  EXPECT_EQ(IntPref(prefs, Key("DataBrothel customer position", 0, 0, 0)), 0);
  EXPECT_EQ(IntPref(prefs, Key("DataBrothel customer position", 0, 1, 0)), 1);
}

TEST(Castle, AServedCustomerLeavesAfterAHundredSecondsAndFreesItsSlot) {
  // A stored castle: the first visit done, a girl and a customer served 90 s in room 0.
  Player p({{"DataBrothel First time Brothel", 1},
            {"DataBrothel First time player Brothel", 1},
            {"DataBrothel unlock tower 0", 1},
            {Key("DataBrothel BrothelRoomUnlockType ", 0, 0), 0},
            {Key("DataBrothel unlockRoom ", 0, 0), 1},
            {Key("DataBrothel positionOccupied ", 0, 0, 0), 1},
            {Key("DataBrothel customer position", 0, 0, 0), 1},
            {Key("DataBrothel customer time", 0, 0, 0), 90.0},
            {"GOLD", 0}});
  Json c = p.EnterCastle();
  ASSERT_TRUE(c["towers"][0]["rooms"][0]["customers"][0].is_object()) << c.dump();
  EXPECT_EQ(c["towers"][0]["rooms"][0]["girls"], Json::array({true, false}));
  // Served time passes from 90 s; 5 coins later it goes.
  Json s = p.State();
  for (int i = 0; i < 200 && s["castle"]["towers"][0]["rooms"][0]["customers"][0].is_object();
       ++i) {
    p.Step(0.1);
    s = p.State();
  }
  EXPECT_TRUE(s["castle"]["towers"][0]["rooms"][0]["customers"][0].is_null());
  EXPECT_EQ(s["gold"], 5);
  Json prefs = p.Prefs();
  EXPECT_EQ(IntPref(prefs, Key("DataBrothel customer position", 0, 0, 0)), 0);
  EXPECT_EQ(prefs[Key("DataBrothel customer time", 0, 0, 0)]["float"], 0.0);
  // It walks off; the gold stays and the room takes the next customer.
  p.Step(12.0);
  EXPECT_EQ(p.State()["gold"], 5);
  c = p.Castle();
  if (!c["waitingCustomers"].empty()) {
    p.Drag(c["waitingCustomers"][0], c["towers"][0]["rooms"][0]["screen"]);
    EXPECT_TRUE(p.Castle()["towers"][0]["rooms"][0]["customers"][0].is_object());
  }
}

TEST(Castle, TowerOneOpensOnceTowerZeroIsFullAndTheButtonsSwitchTowers) {
  Player p({{"GOLD", 1000}});
  p.EnterCastle();
  ASSERT_TRUE(p.Tap("UiCastle", "btnBack")["ok"].get<bool>());  // the first visit is done
  p.Step(3.0);
  for (int r = 1; r < 9; ++r)
    p.game.Cmd("setPref", {{"key", Key("DataBrothel unlockRoom ", 0, r)}, {"int", 1}});
  Json c = p.EnterCastle();
  ASSERT_EQ(c["towers"][0]["rooms"][9]["unlocked"], false);
  EXPECT_EQ(p.Widget("UiCastle", "btnNext")["active"], false);

  p.DragHero(9);  // the last room, 1000 gold
  p.Step(0.5);
  c = p.Castle();
  EXPECT_EQ(c["towers"][0]["rooms"][9]["unlocked"], true);
  EXPECT_EQ(c["towers"][1]["unlocked"], true);
  EXPECT_EQ(c["confetti"], true);
  EXPECT_EQ(IntPref(p.Prefs(), "DataBrothel unlock tower 1"), 1);
  Json next = p.Widget("UiCastle", "btnNext"), prev = p.Widget("UiCastle", "btnPrev");
  EXPECT_EQ(next["active"], true);
  EXPECT_EQ(next["interactable"], true);
  EXPECT_EQ(prev["active"], true);
  EXPECT_EQ(prev["interactable"], false);
  EXPECT_EQ(p.Tap("UiCastle", "btnPrev")["ok"], false);

  ASSERT_TRUE(p.Tap("UiCastle", "btnNext")["ok"].get<bool>());
  p.Step(1.1);
  c = p.Castle();
  EXPECT_EQ(c["currentTower"], 1);
  EXPECT_EQ(c["towers"][0]["active"], false);
  EXPECT_EQ(c["towers"][1]["active"], true);
  EXPECT_TRUE(c["towers"][1]["rooms"][0]["screen"].is_array());
  EXPECT_EQ(p.Widget("UiCastle", "txtCastle")["text"], "城堡 2");
  EXPECT_EQ(p.Widget("UiCastle", "btnNext")["interactable"], false);
  EXPECT_EQ(p.Widget("UiCastle", "btnPrev")["interactable"], true);
  // The hero works in the second tower: it buys its first locked room.
  p.DragHero(2);  // a video room: asks, and the hero is back
  EXPECT_EQ(p.Castle()["hero"]["controllable"], true);

  // Leaving on tower 2 and coming back opens on tower 1 again.
  ASSERT_TRUE(p.Tap("UiCastle", "btnBack")["ok"].get<bool>());
  p.Step(3.0);
  c = p.EnterCastle();
  EXPECT_EQ(c["currentTower"], 0);
  EXPECT_EQ(p.Widget("UiCastle", "txtCastle")["text"], "城堡 1");
}

TEST(Castle, EverythingIsRebuiltFromTheStoreAfterARestart) {
  const std::string dir =
      (fs::temp_directory_path() / ("quorra-castle-restart-" + std::to_string(::getpid())))
          .string();
  fs::create_directories(dir);
  Json before;
  double storedTime = 0;
  {
    Player p({{"DataBrothel girl quantity ", 2}, {"GOLD", 150}}, dir);
    Json c = p.EnterCastle();
    const Json room0 = c["towers"][0]["rooms"][0]["screen"];
    p.Drag(c["waitingGirls"][0], room0);
    p.Drag(p.Castle()["waitingCustomers"][0], room0);
    p.Step(3.0);
    p.DragHero(1);       // 100 of 150
    p.DragHero(3, 0.2);  // 20-coin steps with the 50 left
    before = p.Castle();
    storedTime = p.Prefs()[Key("DataBrothel customer time", 0, 0, 0)]["float"];
  }
  Player again({}, dir);
  Json c = again.EnterCastle();
  for (int r = 0; r < 10; ++r) {
    const Json& was = before["towers"][0]["rooms"][r];
    const Json& now = c["towers"][0]["rooms"][r];
    EXPECT_EQ(now["unlocked"], was["unlocked"]) << r;
    EXPECT_EQ(now["coinToUnlock"], was["coinToUnlock"]) << r;
    EXPECT_EQ(now["girls"], was["girls"]) << r;
  }
  EXPECT_EQ(c["towers"][0]["rooms"][3]["coinToUnlock"], 250 - 40);
  EXPECT_EQ(c["girlQuantity"], 1);
  EXPECT_EQ(c["waitingGirls"].size(), 1u);
  EXPECT_EQ(c["firstVisit"], false);
  const Json customer = c["towers"][0]["rooms"][0]["customers"][0];
  ASSERT_TRUE(customer.is_object()) << c.dump();
  // It goes on from the served time stored at its last coin.
  EXPECT_GE(storedTime, 1.9);
  EXPECT_GE(customer["servedTime"].get<double>(), storedTime);
  EXPECT_LT(customer["servedTime"].get<double>(), storedTime + 2.5);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

TEST(Castle, BadCastleDataStopsWithTheFileAndFieldAndKeepsTheSaves) {
  const std::string room = R"({"UnlockType":"COIN","IsUnlocked":true,"CoinToUnlock":0})";
  std::string ten;
  for (int i = 0; i < 10; ++i) ten += (i ? "," : "") + room;
  const std::string tower = R"({"ListBrothelRoomInfo":[)" + ten + "]}";
  const std::string missing = R"({"UnlockType":"COIN","CoinToUnlock":0})";
  const std::string wrong = R"({"UnlockType":"COIN","IsUnlocked":"yes","CoinToUnlock":0})";
  auto towerWith = [&](const std::string& first) {
    std::string rooms = first;
    for (int i = 1; i < 10; ++i) rooms += "," + room;
    return R"({"ListBrothelRoomInfo":[)" + rooms + "]}";
  };
  const std::string cases[][2] = {
      {R"({"brothelRoomData":[)" + towerWith(missing) + "," + tower + "]}",
       "brothelRoomData[0].ListBrothelRoomInfo[0].IsUnlocked"},
      {R"({"brothelRoomData":[)" + tower + "," + towerWith(wrong) + "]}",
       "brothelRoomData[1].ListBrothelRoomInfo[0].IsUnlocked"},
      {R"({"brothelRoomData":[)" + tower + R"(,{"ListBrothelRoomInfo":[)" + room + "]}]}",
       "brothelRoomData[1].ListBrothelRoomInfo"},
      {R"({"brothelRoomData":[)" + tower + "]}", "brothelRoomData"},
  };
  // A player with saves.
  std::string dir;
  DriverProcess saved;
  saved.Cmd("step", {{"seconds", 0.1}});
  saved.Cmd("setPref", {{"key", "GOLD"}, {"int", 321}});
  const Json prefs = saved.Cmd("prefs")["prefs"];
  saved.Cmd("quit");
  saved.Wait();
  dir = saved.dataDir();
  const fs::path file = fs::path(dir) / "castle-bad.json";
  for (const auto& c : cases) {
    std::ofstream(file) << c[0];
    const std::string command = std::string(QUORRA_BINARY) + " --headless --seconds 1 --data-dir " +
                                dir + " --castle " + file.string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    const int status = pclose(pipe);
    EXPECT_NE(status, 0) << out;
    EXPECT_NE(out.find(file.string()), std::string::npos) << out;
    EXPECT_NE(out.find(c[1]), std::string::npos) << c[1] << ": " << out;
  }
  // Nothing stored changed.
  DriverProcess after({}, dir);
  after.Cmd("step", {{"seconds", 0.1}});
  Json now = after.Cmd("prefs")["prefs"];
  EXPECT_EQ(now["GOLD"], prefs["GOLD"]);
  EXPECT_EQ(now.size(), prefs.size());
  after.Cmd("quit");
  after.Wait();
}

TEST(Castle, ADragWithBadFieldsIsRefusedAndTouchesNothing) {
  DriverProcess game;
  game.Cmd("step", {{"seconds", 0.1}});
  const Json bad[] = {
      {{"cmd", "drag"}, {"to", {1, 1}}},
      {{"cmd", "drag"}, {"from", {1, 1}}},
      {{"cmd", "drag"}, {"from", {1, 1, 1}}, {"to", {1, 1}}},
      {{"cmd", "drag"}, {"from", {-1, 1}}, {"to", {1, 1}}},
      {{"cmd", "drag"}, {"from", {1, 1}}, {"to", {1, 2000}}},
      {{"cmd", "drag"}, {"from", {1, 1}}, {"to", {1, 1}}, {"seconds", -1}},
      {{"cmd", "drag"}, {"from", {1, 1}}, {"to", {1, 1}}, {"hold", "long"}},
  };
  const Json frame = game.Cmd("state")["frame"];
  for (const Json& request : bad) {
    Json a = game.Send(request);
    EXPECT_EQ(a["ok"], false) << request.dump();
    EXPECT_TRUE(a["error"].is_string()) << request.dump();
  }
  EXPECT_EQ(game.Cmd("state")["frame"], frame);
  // Outside the castle there is no castle state, and a good drag still plays its frames.
  EXPECT_TRUE(game.Cmd("state")["castle"].is_null());
  EXPECT_EQ(game.Cmd("drag", {{"from", {10, 10}}, {"to", {20, 20}}, {"seconds", 0.1}})["frames"],
            8);
  game.Cmd("quit");
  game.Wait();
}
