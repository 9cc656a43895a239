#pragma once

class Driver;
class GameHost;

// Every command set of the game, in one place, so each way of starting a driver offers the same.
void AddAllCommands(Driver& driver, GameHost& host);
