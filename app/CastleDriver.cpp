/*
 * Lets a driver client see and play the castle scene. The snapshot only reads the managers and
 * turns world positions into screen points, which a client can send back as the ends of a drag. A
 * drag feeds the pointer and steps the host itself, so game time moves on before its answer.
 * Feedback remembers how far it has read between calls. Requests use a top-left origin and the
 * engine a bottom-left one, so y is flipped on the way in and out.
 */
#include "app/CastleDriver.h"

#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "app/Driver.h"
#include "app/GameHost.h"
#include "castle/BrothelManager.h"
#include "castle/BrothelRoom.h"
#include "castle/BrothelTower.h"
#include "castle/Customer.h"
#include "castle/PlayerBrothel.h"
#include "castle/UiCastle.h"
#include "content/castle/CastleTemplates.h"
#include "core/GameManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Screen.h"
#include "platform/services/Services.h"
#include "platform/services/fakes/FakeVibration.h"
#include "platform/ui/Input.h"
#include "progress/PlayerDataManager.h"
#include "ui/UiTutorial.h"
#include "ui/framework/UiController.h"

using Json = Driver::Json;

namespace {

// Limits the move and the hold separately, so one drag may last up to 1200 seconds. The error text
// in Seconds spells out the 600 and must change with it.
constexpr double kMaxDragSeconds = 600.0;

// A reference-screen point (origin top left) of a world point, or null when it is off screen.
Json ScreenPoint(glm::vec3 world) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return nullptr;
  glm::vec3 s = cam->WorldToScreenPoint(world);
  const double w = engine::Screen::width(), h = engine::Screen::height();
  // A depth of zero or less rules out points that are not in front of the camera. Below, y is
  // flipped and rounded to a tenth: an engine y of 1500 on a height of 1920 is reported as 420.
  if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > w || s.y > h) return nullptr;
  return Json::array({std::round(s.x * 10) / 10, std::round((h - s.y) * 10) / 10});
}

// Where a person presses on a standing figure: its middle.
glm::vec3 Middle(engine::Transform* t) {
  // The offset of one unit is scaled with the figure, so one at half size is pressed half a unit
  // above its position.
  return t->position() + glm::vec3(0.0f, 1.0f * t->lossyScale().y, 0.0f);
}

Json Room(BrothelRoom& room, bool shown) {
  Json r;
  r["unlocked"] = room.IsUnlocked();
  const int type = room.UnlockType();
  // Types other than 0 and 1 are reported as null.
  r["unlockType"] = type == 0 ? Json("COIN") : type == 1 ? Json("VIDEO") : Json(nullptr);
  r["coinToUnlock"] = static_cast<int>(room.CoinToUnlock);
  r["originCoin"] = room.OriginCoin();
  r["screen"] = shown ? ScreenPoint(room.transform()->position() + glm::vec3(0.0f, 1.0f, 0.0f))
                      : Json(nullptr);
  Json girls = Json::array();
  for (const HotGirlSpawner& g : room.ListHotGirl()) girls.push_back(g.IsOccupied);
  r["girls"] = girls;
  Json customers = Json::array();
  // Each spawner adds one entry, so indexes match the slots. Null stands for a free slot, and also
  // for an occupied one whose customer is not found among the room's children.
  for (const CustomerSpawner& c : room.ListCustomer()) {
    if (!c.IsOccupied) {
      customers.push_back(nullptr);
      continue;
    }
    // The customer standing in that slot (still a child of the room while it serves).
    Json entry = nullptr;
    // A Position beyond the end of the transform list gives a null slot instead of a read past the
    // end.
    engine::Transform* slot = c.Position < static_cast<int>(room.ListCustomerTransform().size())
                                  ? room.ListCustomerTransform()[c.Position].get()
                                  : nullptr;
    for (Customer* customer : room.GetComponentsInChildren<Customer>(true))
      if (customer->CurrentPos() == slot && customer->ParentRoom() == &room)
        entry = Json{{"servedTime", customer->countTime}, {"leaving", customer->IsLeaving()}};
    customers.push_back(entry);
  }
  r["customers"] = customers;
  return r;
}

void AddState(Json& state) {
  BrothelManager* m = BrothelManager::Instance();
  if (!m) {
    state["castle"] = nullptr;
    return;
  }
  // The store may be missing while the castle exists; the fields that depend on it then fall back
  // to 0 or false.
  PlayerDataManager* store = PlayerDataManager::Instance();
  Json c;
  c["currentTower"] = m->CurrentTowerIndex();
  c["girlQuantity"] = store ? store->GetGirlQuantity() : 0;
  c["firstVisit"] = store ? store->GetFirstTimeBrothel() : false;
  Json towers = Json::array();
  for (int i = 0; i < static_cast<int>(m->ListBrothelTower().size()); ++i) {
    BrothelTower* tower = m->ListBrothelTower()[i].get();
    if (!tower) continue;
    Json t;
    t["unlocked"] = store ? store->GetUnlockTower(i) : false;
    // Rooms of an inactive tower are still listed, but their screen point is null, since they
    // cannot be pressed.
    const bool active = tower->gameObject()->activeInHierarchy();
    t["active"] = active;
    Json rooms = Json::array();
    for (const engine::Ref<BrothelRoom>& room : tower->ListBrothelRoom())
      if (room) rooms.push_back(Room(*room, active));
    t["rooms"] = rooms;
    towers.push_back(t);
  }
  c["towers"] = towers;
  Json girls = Json::array();
  // Empty references are dropped, while a girl who is off screen stays in the list as null. The
  // length therefore still counts those waiting. Customers are handled the same way.
  for (const auto& g : m->CurrentHotGirlWaiting())
    if (g) girls.push_back(ScreenPoint(Middle(g->transform())));
  c["waitingGirls"] = girls;
  Json customers = Json::array();
  for (const auto& w : m->CurrentCustomerWaiting())
    if (w) customers.push_back(ScreenPoint(Middle(w->transform())));
  c["waitingCustomers"] = customers;
  if (PlayerBrothel* hero = m->PlayerController())
    c["hero"] = Json{{"screen", ScreenPoint(Middle(hero->transform()))},
                     {"controllable", hero->Controllable()}};
  else
    c["hero"] = nullptr;
  // Coins are recognised by the pool template they came from. Inactive children are skipped, so
  // only coins now in use count.
  int flying = 0;
  for (engine::Transform* child : m->transform()->children()) {
    engine::GameObject* go = child->gameObject();
    if (!go->activeSelf()) continue;
    const std::string from = engine::ObjectPool::Instance().TemplateOf(go);
    if (from == castle_templates::kCoinFly || from == castle_templates::kCoinToCoin ||
        from == castle_templates::kCustomerCoin)
      ++flying;
  }
  c["coinsInFlight"] = flying;
  // The two pointing hands the castle shows (drag a girl, drag the hero).
  GameManager* gm = GameManager::Instance();
  // Any link from game manager to tutorial may be missing. The lookups then pass null along, which
  // gives null hints and, without a castle screen, false for the confetti.
  UiController* ui = gm ? gm->UiController() : nullptr;
  UiTutorial* tutorial = ui ? ui->UiTutorial() : nullptr;
  auto shown = [](engine::GameObject* go) { return go && go->activeInHierarchy(); };
  ::UiCastle* screen = ui ? ui->UiCastle() : nullptr;
  c["confetti"] = screen && shown(screen->fxConfetti.get());
  c["hints"] = tutorial ? Json{{"girl", shown(tutorial->Tut3())}, {"hero", shown(tutorial->Tut4())}}
                        : Json(nullptr);
  state["castle"] = c;
}

glm::vec2 Point(const Json& request, const char* name) {
  auto it = request.find(name);
  if (it == request.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
      !(*it)[1].is_number())
    throw DriverError(std::string("\"") + name + "\" must be [X, Y]");
  const double x = (*it)[0].get<double>(), y = (*it)[1].get<double>();
  const double w = engine::Screen::width(), h = engine::Screen::height();
  // Written as a negated range so that a NaN would be refused too. On a height of 1920, the
  // request [100, 300] becomes the engine point (100, 1620).
  if (!(x >= 0 && x <= w && y >= 0 && y <= h))
    throw DriverError(std::string("\"") + name + "\" lies outside the 1080x1920 screen");
  // The driver's origin is the top left; the engine's screen origin is the bottom left.
  return {static_cast<float>(x), static_cast<float>(h - y)};
}

double Seconds(const Json& request, const char* name, double fallback) {
  auto it = request.find(name);
  // The fallback applies only to an absent field; one that is present but not a number, null
  // included, is an error.
  if (it == request.end()) return fallback;
  if (!it->is_number()) throw DriverError(std::string("\"") + name + "\" must be a number");
  const double v = it->get<double>();
  if (!(v >= 0 && v <= kMaxDragSeconds))
    throw DriverError(std::string("\"") + name + "\" must be between 0 and 600 seconds");
  return v;
}

// The four fields are read and checked before the first pointer event, so a bad request leaves the
// game untouched.
Json Drag(GameHost& host, const Json& request) {
  const glm::vec2 from = Point(request, "from");
  const glm::vec2 to = Point(request, "to");
  const double seconds = Seconds(request, "seconds", 0.25);
  const double hold = Seconds(request, "hold", 0.0);
  // At least one move frame is needed to reach `to` and to keep the division below from being by
  // zero. With 1/60 s frames the default 0.25 s gives 15 moves; with the press and the release the
  // answer is 17 frames.
  const long moveFrames = std::max(1L, std::lround(seconds / GameHost::kFrameTime));
  const long holdFrames = std::lround(hold / GameHost::kFrameTime);
  int frames = 0;
  // The press gets a frame of its own, so the game handles it at `from` before the pointer moves.
  engine::Input::PointerDown(from);
  host.Step();
  ++frames;
  // Counting from 1 makes the last move land on `to`; with 15 frames, the third is a fifth of the
  // way.
  for (long i = 1; i <= moveFrames; ++i, ++frames) {
    engine::Input::PointerMove(from + (to - from) * (static_cast<float>(i) / moveFrames));
    host.Step();
  }
  for (long i = 0; i < holdFrames; ++i, ++frames) host.Step();
  // The release is also stepped, so its effects from that frame are in place before the client
  // gets its answer.
  engine::Input::PointerUp(to);
  host.Step();
  ++frames;
  return Json{{"frames", frames}};
}

// What a person feels and hears: the device vibrations (milliseconds) and the sounds started
// since the last call. Runs whose vibration or audio reaches real hardware report none.
Json Feedback(GameHost& host) {
  // Static, so the positions last from call to call and are shared by the whole process.
  static size_t vibrationsSeen = 0, soundsSeen = 0;
  engine::Engine& e = host.engine();
  Json vibrations = Json::array();
  // The cast gives null when another vibration service is in use, and the list then stays empty.
  if (auto* fake =
          dynamic_cast<engine::FakeVibration*>(&e.System<engine::Services>().vibration())) {
    // A list shorter than the remembered position must have been emptied, so reading starts over:
    // with 5 seen and 2 now present, both are reported.
    if (vibrationsSeen > fake->vibrations.size()) vibrationsSeen = 0;
    for (size_t i = vibrationsSeen; i < fake->vibrations.size(); ++i)
      vibrations.push_back(fake->vibrations[i]);
    vibrationsSeen = fake->vibrations.size();
  }
  Json sounds = Json::array();
  if (engine::NullAudioBackend* audio = e.System<engine::AudioSystem>().nullBackend()) {
    const auto& records = audio->records();
    if (soundsSeen > records.size()) soundsSeen = 0;
    // Only started sounds are reported, but the position moves past the other records too, so they
    // are not examined again.
    for (size_t i = soundsSeen; i < records.size(); ++i)
      if (records[i].kind == engine::AudioRecord::Kind::Play) sounds.push_back(records[i].clip);
    soundsSeen = records.size();
  }
  return Json{{"vibrations", vibrations}, {"sounds", sounds}};
}

}  // namespace

// The handlers keep a reference to the host, which must outlive their use. Naming "castle" lets
// the driver skip AddState when a client does not ask for that field.
void AddCastleCommands(Driver& driver, GameHost& host) {
  driver.AddStateContributor(AddState, {"castle"});
  driver.AddCommand("drag", [&host](const Json& request) { return Drag(host, request); });
  driver.AddCommand("feedback", [&host](const Json&) { return Feedback(host); });
}
