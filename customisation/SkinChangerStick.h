#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "progress/TypeEquipment.h"

namespace engine {
class GameObject;
class Renderer;
class StickFigure;
}  // namespace engine

class DataTextureSkin;

// One armour set: scene objects shown together.
struct ArmorPieces {
  std::vector<engine::Ref<engine::GameObject>> pieces;

  void TurnOnArmor();
  void TurnOffArmor();
};

// An armour piece of a stick figure: while active, the figure wears armour look `armorId`.
class StickArmorPiece : public engine::Component {
 public:
  engine::Ref<engine::StickFigure> figure;
  int armorId = 0;

  void OnEnable() override;
  void OnDisable() override;
};

// Dresses the stick-figure hero wherever it is shown (lobby, battle, castle, end scenes):
// the equipped skin colour on its renderers and the equipped armour set.
class SkinChangerStick : public engine::Component {
 public:
  const ::DataTextureSkin* dataTextureSkin = nullptr;
  std::vector<engine::Ref<engine::Renderer>> playerRenderers;
  std::vector<ArmorPieces> listArmors;

  void Awake() override;

  // Whether a castle is loaded (the castle hero always wears armour 0); set by the castle.
  static void SetCastleQuery(std::function<bool()> query);

  // Dresses the figure from what the player has equipped.
  void Init();
  // The colour of the equipped skin, or none when the skin data does not reach it.
  std::optional<glm::vec4> EquippedSkinColor() const;
  // Armor and Skin only (the stick figure wears neither hats nor pets); any other kind
  // throws std::out_of_range naming "typeEquipment".
  void Change(TypeEquipment typeEquipment, int id);
  void InitMPB();
  void ChangeArmor(int id);
  void ChangeSkin(int id);

  // The armour set shown, or null.
  ArmorPieces* CurrentArmor();
  void SetCurrentArmor(ArmorPieces* armor);
  const std::vector<ArmorPieces>& ListArmors() const { return listArmors; }
  const ::DataTextureSkin* DataTextureSkin() const { return dataTextureSkin; }
  // The ids shown now, previews included (-1: none yet).
  int ShownSkin() const { return shownSkin; }
  int ShownArmor() const { return currentArmor; }
  const std::vector<engine::Ref<engine::Renderer>>& PlayerRenderers() const {
    return playerRenderers;
  }

 private:
  void ApplySkinColor(int id);

  engine::MaterialPropertyBlock propBlock;
  int currentArmor = -1;
  int shownSkin = -1;
};
