#include "customisation/ParticlesController.h"

#include <string>

#include "customisation/DataTextureSkin.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"
#include "progress/PlayerDataManager.h"
#include "progress/TypeEquipment.h"

void ParticlesController::Awake() {
  engine::ParticleSystem* fx = particle.get();
  PlayerDataManager* data = PlayerDataManager::Instance();
  if (!dataTextureSkin || !fx || !data) return;
  const int id = data->GetIdEquipSkin(TypeEquipment::Skin);
  const auto& colors = dataTextureSkin->skinColors;
  // No skin worn, or one the colour list does not reach: the effect keeps its own colour.
  if (id < 0 || id >= static_cast<int>(colors.size())) {
    engine::Debug::LogError("ParticlesController: no skin colour for skin " + std::to_string(id));
    return;
  }
  fx->settings().startColor = colors[id];
}
