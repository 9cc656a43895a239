#pragma once

struct AppOptions;

// Runs the game in its window until it is closed: real frame times (clamped, so a stall
// never jumps the game far ahead), vsync or 60 Hz pacing, SDL audio when a device opens
// and gamepad rumble for vibration. Returns the process exit code.
int RunWindow(const AppOptions& options);
