#pragma once

class Driver;
class GameHost;

// The game's part of the automation driver: its `state` fields (game state, level numbers,
// currency, open screens, level result) and the `tap` and `loadLevel` commands.
void AddGameCommands(Driver& driver, GameHost& host);
