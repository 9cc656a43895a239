#include "services/Analytics.h"

void Analytics::LogTapToPlay() {}

void Analytics::LogFirstLogJoystick() {}
