#include "services/Analytics.h"

void Analytics::LogTapToPlay() {}
