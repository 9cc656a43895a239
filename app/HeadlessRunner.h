#pragma once

class GameHost;

// Runs the frame loop with no window: for `--seconds` game seconds as fast as it goes (then
// prints the final state), or paced at 60 frames per second until interrupted.
int RunHeadless(GameHost& host);
