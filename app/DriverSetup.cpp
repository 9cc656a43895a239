/*
 * Registers the game's command groups on one Driver and, in window builds, a screenshot command
 * whose failures are thrown as DriverError. That handler keeps a reference to the host, so the
 * host must outlive the driver.
 */
#include "app/DriverSetup.h"

#include "app/BattleDriver.h"
#include "app/CastleDriver.h"
#include "app/Driver.h"
#include "app/GameDriver.h"
#include "app/HeroDriver.h"
#include "app/KeyDriver.h"
#include "app/LayoutDriver.h"
#include "app/LoopDriver.h"
#include "app/PromoDriver.h"
#include "app/ServiceDriver.h"
#include "app/ShopDriver.h"
#include "app/WheelDriver.h"

#ifdef QUORRA_WINDOW
#include "app/GameHost.h"
#include "platform/sdl/Screenshot.h"
#endif

void AddAllCommands(Driver& driver, GameHost& host) {
  AddGameCommands(driver, host);
  AddBattleCommands(driver, host);
  AddCastleCommands(driver, host);
  AddHeroCommands(driver, host);
  AddLoopCommands(driver, host);
  AddServiceCommands(driver, host);
  AddKeyCommands(driver, host);
  AddWheelCommands(driver, host);
  AddPromoCommands(driver, host);
  AddShopCommands(driver, host);
  AddLayoutCommands(driver, host);
#ifdef QUORRA_WINDOW
  // Drawn offscreen, so it works in headless runs too.
  driver.AddCommand("screenshot", [&host](const Driver::Json& r) {
    std::string path = Driver::StringField(r, "path");
    // The length test comes first because size() - 4 would wrap around on a shorter path; it also
    // refuses a bare ".png", so "a.png" is about the shortest name accepted.
    if (path.size() < 5 || path.substr(path.size() - 4) != ".png")
      throw DriverError("\"path\" must name a .png file");
    std::string error;
    if (!engine::SaveFramePng(host.engine(), path, 540, 960, &error)) throw DriverError(error);
    return Driver::Json{{"path", path}};
  });
#endif
}
