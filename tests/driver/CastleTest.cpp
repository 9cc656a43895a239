#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "DriverProcess.h"

using Json = DriverProcess::Json;
namespace fs = std::filesystem;

namespace {

// The stored level record at a display level past the castle's lock.
const char kRecord[] =
    R"({"levelType":0,"displayLevel":7,"isKeyCollected":false,"levelTypesIndex":{"Normal":{"levelType":0,"currentLevel":7,"maxLevel":7}}})";

bool Has(const Json& list, const std::string& name) {
  return std::find(list.begin(), list.end(), Json(name)) != list.end();
}

std::string Key(const std::string& prefix, int tower, int floor, int pos = -1) {
  return prefix + std::to_string(tower) + std::to_string(floor) +
         (pos >= 0 ? std::to_string(pos) : "");
}

// A player past the castle's lock, in the lobby; `prefs` are stored before anything loads.
struct Player {
  DriverProcess game;
  explicit Player(std::vector<std::pair<std::string, Json>> prefs = {}, std::string dataDir = "")
      : game({}, std::move(dataDir)) {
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
  ~Player() {
    game.Cmd("quit");
    game.Wait();
  }
  Json State() { return game.Cmd("state"); }
  Json Castle() { return State()["castle"]; }
  void Step(double seconds) { game.Cmd("step", {{"seconds", seconds}}); }
  Json Tap(const std::string& screen, const std::string& button) {
    return game.Cmd("tap", {{"screen", screen}, {"button", button}});
  }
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

  // No interstitial while the first visit lasts.
  p.game.Cmd("events");
  p.Step(30.0);
  for (const Json& e : p.game.Cmd("events")["events"])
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
