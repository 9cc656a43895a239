#pragma once

class Driver;
class GameHost;

// Keys a person presses: {"cmd":"key","key":"back"} is Esc, or a gamepad's B.
void AddKeyCommands(Driver& driver, GameHost& host);
