/*
 * Dresses a figure in two ways: a skin colour written into each renderer's property block, and an
 * armour set whose objects are switched on after the former set's are switched off. Init takes
 * both ids from what the player has equipped, Change takes one from its caller, and both go
 * through ChangeArmor and ChangeSkin, which check the id first. Armour pieces pass their look to
 * the figure as they are enabled and disabled.
 */
#include "customisation/SkinChangerStick.h"

#include <stdexcept>

#include <fmt/format.h>

#include "customisation/DataTextureSkin.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/StickFigure.h"
#include "progress/PlayerDataManager.h"

void ArmorPieces::TurnOnArmor() {
  for (auto& piece : pieces)
    if (piece) piece->SetActive(true);
}

void ArmorPieces::TurnOffArmor() {
  for (auto& piece : pieces)
    if (piece) piece->SetActive(false);
}

void StickArmorPiece::OnEnable() {
  if (figure) figure->SetArmor(armorId);
}

void StickArmorPiece::OnDisable() {
  // Armour 0 comes back only while the figure still wears this piece's look: if another piece has
  // set 3 meanwhile, disabling the piece for 2 leaves 3.
  if (figure && figure->armor() == armorId) figure->SetArmor(0);
}

namespace {

int EquippedId(TypeEquipment type) {
  PlayerDataManager* store = PlayerDataManager::Instance();
  return store ? store->GetIdEquipSkin(type) : 0;
}

std::function<bool()>& CastleQuery() {
  static std::function<bool()> query;
  return query;
}

}  // namespace

void SkinChangerStick::SetCastleQuery(std::function<bool()> query) {
  CastleQuery() = std::move(query);
}

void SkinChangerStick::Awake() { InitMPB(); }

void SkinChangerStick::InitMPB() { propBlock = engine::MaterialPropertyBlock(); }

std::optional<glm::vec4> SkinChangerStick::EquippedSkinColor() const {
  const int skin = EquippedId(TypeEquipment::Skin);
  if (!dataTextureSkin || skin < 0 || skin >= static_cast<int>(dataTextureSkin->skinColors.size()))
    return std::nullopt;
  return dataTextureSkin->skinColors[skin];
}

void SkinChangerStick::Init() {
  // Through ChangeSkin, so a stored id without a colour is logged and changes nothing.
  ChangeSkin(EquippedId(TypeEquipment::Skin));
  // Tested before the call, because calling an empty std::function throws.
  const bool inCastle = CastleQuery() && CastleQuery()();
  ChangeArmor(inCastle ? 0 : EquippedId(TypeEquipment::Armor));
}

void SkinChangerStick::Change(TypeEquipment typeEquipment, int id) {
  switch (typeEquipment) {
    case TypeEquipment::Armor:
      ChangeArmor(id);
      return;
    case TypeEquipment::Skin:
      ChangeSkin(id);
      return;
    default:
      throw std::out_of_range("typeEquipment");
  }
}

void SkinChangerStick::ChangeArmor(int id) {
  // A bad id leaves the set that is shown on.
  if (id < 0 || id >= static_cast<int>(listArmors.size())) {
    engine::Debug::LogError(fmt::format("{}: no armour set {}", name(), id));
    return;
  }
  // Off comes before on, so a piece listed in both sets ends up active.
  if (ArmorPieces* current = CurrentArmor()) current->TurnOffArmor();
  currentArmor = id;
  listArmors[id].TurnOnArmor();
}

void SkinChangerStick::ChangeSkin(int id) {
  int count = dataTextureSkin ? static_cast<int>(dataTextureSkin->skinColors.size()) : 0;
  // With 5 colours, id 5 is warned about while -1 returns silently below; without skin data the
  // count is 0, so id 0 is warned about too.
  if (id >= count) {
    engine::Debug::LogWarning(fmt::format("This skin has invalid wear id {}", id));
    return;
  }
  if (id < 0) return;
  ApplySkinColor(id);
}

ArmorPieces* SkinChangerStick::CurrentArmor() {
  return currentArmor >= 0 && currentArmor < static_cast<int>(listArmors.size())
             ? &listArmors[currentArmor]
             : nullptr;
}

void SkinChangerStick::SetCurrentArmor(ArmorPieces* armor) {
  // An armour that is not an element of listArmors, null included, leaves -1. No piece is switched
  // here.
  currentArmor = -1;
  for (size_t i = 0; i < listArmors.size(); ++i)
    if (&listArmors[i] == armor) currentArmor = static_cast<int>(i);
}

void SkinChangerStick::ApplySkinColor(int id) {
  shownSkin = id;
  glm::vec4 color = dataTextureSkin->skinColors[id];
  for (auto& r : playerRenderers) {
    if (!r) continue;
    // The one block is refilled from each renderer in turn, so the colour is not written back
    // along with the previous renderer's values.
    r->GetPropertyBlock(propBlock);
    propBlock.SetColor(engine::Renderer::kAlbedoColor, color);
    r->SetPropertyBlock(propBlock);
  }
}
