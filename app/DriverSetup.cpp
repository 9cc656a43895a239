#include "app/DriverSetup.h"

#include "app/BattleDriver.h"
#include "app/Driver.h"
#include "app/GameDriver.h"
#include "app/LoopDriver.h"

void AddAllCommands(Driver& driver, GameHost& host) {
  AddGameCommands(driver, host);
  AddBattleCommands(driver, host);
  AddLoopCommands(driver, host);
}
