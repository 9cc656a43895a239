#pragma once

class Driver;
class GameHost;

// The hero's part of the driver: the `drop` command, which drags the hero from where it stands
// onto a floor frame by frame through the pointer, as a person would, and the `hero` and
// `boss` fields of `state` (null outside a level scene, or when the level has no boss).
void AddHeroCommands(Driver& driver, GameHost& host);
