#pragma once

#include <iosfwd>

// The level_check program: loads every level with the game's loader, checks the level rules,
// solves each valid level and reports a winning drop sequence with its difficulty figures, as
// text or (--json) as one JSON document. Returns the exit code: 0 when every level is valid
// and winnable, 1 when one is not, 2 for a bad command line.
int RunLevelCheck(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
