#pragma once

class Driver;
class GameHost;

// The battle's part of the driver's `state`: the enemy towers still to fight (in order, with
// their floors, locks and what stands on each floor) and the player's tower. Both are null
// outside a level scene.
void AddBattleCommands(Driver& driver, GameHost& host);
