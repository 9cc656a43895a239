#pragma once

class Driver;
class GameHost;

// The driver's view of the lucky wheel and the rewards:
//   {"cmd":"clock","advance":S}  moves the local date and time the game sees forward by S
//                                seconds (not the frame time); {"cmd":"clock"} only answers.
//                                Answers "now" in the stored text form.
// and the `state` fields "wheel" (null unless the wheel is open) and "rewards" (the track
// position, the reward popup's form and the chest-key popup). The game's local clock becomes
// one the driver moves, starting at the desktop's time and running with the game's unscaled
// time, so a headless run counts down the same way each time.
void AddWheelCommands(Driver& driver, GameHost& host);
