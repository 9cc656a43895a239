#include "app/GameHost.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"

GameHost::GameHost(const AppOptions& options)
    : options_(options), engine_(std::make_unique<engine::Engine>()) {
  engine::Random::InitState(options_.seed);
  engine::Debug::SetLogEnabled(options_.verbose);
}

GameHost::~GameHost() {
  // Objects write their last values on destruction, so the engine goes before the store.
  engine_.reset();
  store_.reset();
}

bool GameHost::Boot() { return true; }
