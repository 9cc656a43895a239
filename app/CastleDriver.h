#pragma once

class Driver;
class GameHost;

// The castle's part of the driver: the `drag` command (press, straight move over a time, hold,
// release, frame by frame through the pointer) and the `castle` field of `state` (null outside
// the castle scene).
void AddCastleCommands(Driver& driver, GameHost& host);
