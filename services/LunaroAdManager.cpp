#include "services/LunaroAdManager.h"

void LunaroAdManager::Init() {}
