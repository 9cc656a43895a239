#pragma once

class Driver;
class GameHost;

// The level loop's part of the automation driver:
//   {"cmd":"widget","screen":S,"name":N}  what a person sees of one widget of an open screen:
//        "active", and where they apply "text", "alpha", "interactable", "fill"
//   {"cmd":"app","pause":true|false}      the application goes to the background and back
// and the `state` fields "noInternet" (the no-internet popup is up) and "review" (the in-app
// review's "requests", "launches" and "showing", when the desktop review service is in).
void AddLoopCommands(Driver& driver, GameHost& host);
