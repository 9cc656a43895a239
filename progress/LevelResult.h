/*
 * Names the outcomes of a level, NotDecided standing for one still open.
 */
#pragma once

#include <string>

enum class LevelResult { NotDecided = 0, Win = 1, Lose = 2 };

std::string ToString(LevelResult result);
