#pragma once

#include <string_view>

// The length in sample frames of the clip the library synthesises under `name`, known without
// synthesising it (for runs that play nothing); -1 for a name it does not list.
int ClipFrames(std::string_view name);
