#include "app/DriverSetup.h"

#include "app/BattleDriver.h"
#include "app/Driver.h"
#include "app/GameDriver.h"
#include "app/HeroDriver.h"
#include "app/LoopDriver.h"
#include "app/ServiceDriver.h"

void AddAllCommands(Driver& driver, GameHost& host) {
  AddGameCommands(driver, host);
  AddBattleCommands(driver, host);
  AddHeroCommands(driver, host);
  AddLoopCommands(driver, host);
  AddServiceCommands(driver, host);
}
