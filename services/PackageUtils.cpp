/*
 * Asks the platform's package query and turns a thrown std::exception into a logged false, so a
 * failed lookup counts as not installed.
 */
#include "services/PackageUtils.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/IPackageQuery.h"
#include "platform/services/Services.h"

bool PackageUtils::CheckInstalled(const std::string& package) {
  try {
    return engine::Engine::Current().System<engine::Services>().packages().IsInstalled(package);
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(std::string("CheckInstalled: ") + e.what());
    return false;
  }
}
