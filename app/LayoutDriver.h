#pragma once

class Driver;
class GameHost;

// Where things are drawn, so a test can check that nothing covers what a person must see.
// {"cmd":"layout","screen":S,"names":[N…]} answers "rects": for each name, the widget's
// reference-screen box [left, top, right, bottom] (origin top left), or null while it is
// inactive; and "figures": for each figure of the scene behind the win screen (the hero, the
// princess, the girls), the points [[X,Y] feet, middle, head] of it standing (null when off
// screen).
void AddLayoutCommands(Driver& driver, GameHost& host);
