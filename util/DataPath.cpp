#include "util/DataPath.h"

#include "platform/core/GameData.h"

std::filesystem::path DataPath(const std::string& name) { return engine::GameDataFile(name); }
