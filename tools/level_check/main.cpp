/*
 * Passes the arguments and standard streams to RunLevelCheck and returns its exit code.
 */
#include <iostream>

#include "tools/level_check/LevelCheckCommand.h"

int main(int argc, char** argv) { return RunLevelCheck(argc, argv, std::cout, std::cerr); }
