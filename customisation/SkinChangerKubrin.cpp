/*
 * Dresses a block figure: the player from the equipped items, anyone else by random draws. Awake
 * finds the head and makes the face renderer, so it has to run before Init, which goes through the
 * Change methods one by one. Those methods also serve single changes through Change and copies
 * through CopyFrom. A negative id means nothing worn, except that a skin falls back to 0 and a
 * player's hat to 11.
 */
#include "customisation/SkinChangerKubrin.h"

#include <stdexcept>

#include <fmt/format.h>

#include "customisation/Character.h"
#include "customisation/DataTextureSkin.h"
#include "customisation/Pet.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Prefabs.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"
#include "progress/PlayerDataManager.h"

namespace {
int Equipped(TypeEquipment type) {
  PlayerDataManager* store = PlayerDataManager::Instance();
  return store ? store->GetIdEquipSkin(type) : -1;
}

// Descends one name per level, looking at direct children only, and gives null as soon as a name
// is not found.
engine::Transform* FindPath(engine::Transform* root, const std::string& path) {
  engine::Transform* at = root;
  size_t start = 0;
  while (at && start <= path.size()) {
    size_t end = path.find('/', start);
    const std::string part = path.substr(start, end == std::string::npos ? end : end - start);
    engine::Transform* next = nullptr;
    for (int i = 0; i < at->childCount() && !next; ++i)
      if (at->GetChild(i)->gameObject()->name() == part) next = at->GetChild(i);
    at = next;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return at;
}
}  // namespace

void SkinChangerKubrin::Awake() {
  // The path starts below the figure's first child; without one there is no head, and hats and
  // masks are refused later.
  engine::Transform* head =
      transform()->childCount() > 0 ? FindPath(transform()->GetChild(0), kHeadPath) : nullptr;
  hatTransform = head;
  maskTransform = head;
  if (dataTextureSkin && !dataTextureSkin->faceRenderer.empty() && !faceRenderer &&
      engine::Prefabs::Has(dataTextureSkin->faceRenderer)) {
    engine::GameObject* face = engine::Prefabs::Instantiate(dataTextureSkin->faceRenderer, head);
    faceRenderer = face->GetComponentInChildren<engine::Renderer>(true);
    // With no head the face was created without a parent, so it is hidden instead of standing
    // loose in the scene.
    if (!face->transform()->parent()) face->SetActive(false);
  }
}

bool SkinChangerKubrin::IsPlayer() const {
  const ::Character* c = character.get();
  return c && c->IsPlayer;
}

void SkinChangerKubrin::Init() { Init(GetComponent<::Character>()); }

// A null owner counts as a non-player. A non-player that misses a draw keeps the hat, pet or mask
// it had, since no Change call is made.
void SkinChangerKubrin::Init(::Character* owner) {
  character = owner;
  const bool player = IsPlayer();
  const ::DataTextureSkin* looks = dataTextureSkin;
  // Face.
  if (looks && !looks->faceTextures.empty() && faceRenderer)
    ChangeTexture(
        faceRenderer.get(),
        looks->faceTextures[engine::Random::Range(0, static_cast<int>(looks->faceTextures.size()))],
        0);
  // Skin.
  const int skins = looks ? static_cast<int>(looks->skinColors.size()) : 0;
  // The fallback bound of 1 keeps the random range from being empty when there are no skins; the
  // draw is then 0.
  ChangeSkin(player ? Equipped(TypeEquipment::Skin)
                    : engine::Random::Range(0, skins > 0 ? skins : 1));
  // Hat: one non-player in three wears one.
  const int hats = looks ? static_cast<int>(looks->Hats.size()) : 0;
  if (player)
    ChangeHat(Equipped(TypeEquipment::Weapon));
  else if (engine::Random::Range(0, 3) == 2)
    ChangeHat(engine::Random::Range(0, hats > 0 ? hats : 1));
  // Pet: one non-player in four has one.
  const int pets = looks ? static_cast<int>(looks->pets.size()) : 0;
  if (player)
    ChangePet(Equipped(TypeEquipment::Pet));
  else if (engine::Random::Range(0.0f, 1.0f) < 0.25f)
    ChangePet(engine::Random::Range(0, pets > 0 ? pets : 1));
  // Mask.
  const int masks = looks ? static_cast<int>(looks->armorId.size()) : 0;
  if (player)
    ChangeMask(Equipped(TypeEquipment::Armor));
  else if (engine::Random::Range(0, 3) == 2)
    ChangeMask(engine::Random::Range(0, masks > 0 ? masks : 1));
}

void SkinChangerKubrin::ChangeTexture(engine::Renderer* renderer, const std::string& texture,
                                      int materialId) {
  if (!renderer) return;
  // A single renderer has one slot here, so any other index is reported and treated as 0.
  if (materialId != 0) {
    engine::Debug::LogWarning("Material Id is out of range, using material index 0");
    materialId = 0;
  }
  renderer->propertyBlock().SetTexture(kBaseMap, texture);
}

void SkinChangerKubrin::ChangeTexture(const BlockRenderer& renderer, const std::string& texture,
                                      int materialId) {
  if (materialId < 0 || materialId >= static_cast<int>(renderer.materials.size())) {
    engine::Debug::LogWarning("Material Id is out of range, using material index 0");
    materialId = 0;
  }
  // Has to follow the range check: on an empty list even the fallback slot 0 does not exist.
  if (renderer.materials.empty()) return;
  if (engine::Renderer* r = renderer.materials[materialId].get())
    r->propertyBlock().SetTexture(kBaseMap, texture);
}

// Stores the id and sets the number back to 0; no skin texture is applied here. The -1 of a player
// with nothing equipped is stored as 0.
void SkinChangerKubrin::ChangeSkin(int id) {
  if (id < 0) id = 0;
  typeSkin = id;
  ChangeNumber(0);
  const int skins = dataTextureSkin ? static_cast<int>(dataTextureSkin->skinColors.size()) : 0;
  for (size_t i = 0; i < renderers.size(); ++i)
    if (skins < id)
      engine::Debug::LogWarning(fmt::format("{0} has invalid id skin {1}", name(), id));
}

void SkinChangerKubrin::ChangeNumber(int num) {
  if (dataTextureSkin && !renderers.empty() && !dataTextureSkin->numberTextures.empty())
    ChangeTexture(renderers[0], dataTextureSkin->numberTextures[0], 1);
  number = num;
}

void SkinChangerKubrin::ChangeToWinTexture() {
  if (dataTextureSkin) ChangeTexture(faceRenderer.get(), dataTextureSkin->winTexture, 0);
}

void SkinChangerKubrin::ChangeToDieTexture() {
  if (dataTextureSkin) ChangeTexture(faceRenderer.get(), dataTextureSkin->loseTexture, 0);
}

// The hats are already children of the head, and the id is the child index, so the children's
// order must match the hat ids. With 12 hats, id 20 becomes -1: a non-player goes bareheaded and a
// player gets 11.
void SkinChangerKubrin::ChangeHat(int id) {
  const int hats = dataTextureSkin ? static_cast<int>(dataTextureSkin->Hats.size()) : 0;
  if (hats == 0) {
    engine::Debug::LogWarning(name() + " has no hats!");
    return;
  }
  engine::Transform* head = hatTransform.get();
  if (!head) {
    engine::Debug::LogWarning(name() + " does not have a transform to wear hat!");
    return;
  }
  if (id >= hats) {
    engine::Debug::LogWarning(fmt::format("{0} has invalid hat id {1}", name(), id));
    id = -1;
  }
  if (engine::GameObject* current = hat.get()) current->SetActive(false);
  // Cleared before the early return, so that a bare head does not keep a reference to the hat just
  // hidden.
  hat = nullptr;
  typeHat = id;
  if (id < 0) {
    if (!IsPlayer()) return;
    id = typeHat = 11;  // Basic_Hat
  }
  if (id < head->childCount()) {
    hat = head->GetChild(id)->gameObject();
    hat->SetActive(true);
  }
}

// One mask object serves all ids: it is hidden, given the new texture and shown again. A negative
// id leaves it hidden.
void SkinChangerKubrin::ChangeMask(int id) {
  const int masks = dataTextureSkin ? static_cast<int>(dataTextureSkin->armorId.size()) : 0;
  if (masks == 0) {
    engine::Debug::LogError(name() + " has no masks to wear");
    return;
  }
  engine::Transform* head = maskTransform.get();
  if (!head) {
    engine::Debug::LogWarning(name() + " does not have a transform to wear mask!");
    return;
  }
  if (id >= masks) {
    engine::Debug::LogWarning(fmt::format("{0} has invalid wear id {1}", name(), id));
    id = -1;
  }
  engine::GameObject* m = mask.get();
  if (m) m->SetActive(false);
  maskId = id;
  if (id < 0 || !m) return;
  m->transform()->SetParent(head, false);
  // The id was checked against armorId, so armorIcons needs an entry for each of its indices.
  if (engine::Renderer* r = m->GetComponentInChildren<engine::Renderer>(true))
    r->propertyBlock().SetTexture(kBaseMap, dataTextureSkin->armorIcons[id].name);
  m->SetActive(true);
}

void SkinChangerKubrin::ChangePet(int id) {
  // The old pet goes back to the pool before any check, so an invalid id or canHavePet being false
  // also ends with no pet.
  if (::Pet* current = pet.get()) engine::ObjectPool::Instance().Despawn(current->gameObject());
  pet = nullptr;
  if (!canHavePet) return;
  const int pets = dataTextureSkin ? static_cast<int>(dataTextureSkin->pets.size()) : 0;
  // Negative ids pass this test and are stored as no pet. An id from 0 up passes only if the list
  // has entries, so dataTextureSkin is not null at the spawn.
  if (id < pets) {
    petId = id;
    if (id < 0) return;
    pet = ::Pet::Spawn(character.get(), *dataTextureSkin, petOffset, petMaxDistance, id);
    if (::Pet* p = pet.get()) OnNewPetSpawned.Invoke(this, p);
  } else {
    engine::Debug::LogWarning(fmt::format("{0} has invalid pet id {1}", name(), id));
    petId = -1;
  }
}

void SkinChangerKubrin::CopyFrom(const SkinChangerKubrin& other) {
  ChangeSkin(other.TypeSkin());
  ChangeHat(other.TypeHat());
  // Comes after ChangeSkin, which would otherwise reset the copied number to 0. Mask and pet are
  // not copied.
  ChangeNumber(other.Number());
}

void SkinChangerKubrin::Change(TypeEquipment typeEquipment, int id) {
  switch (typeEquipment) {
    case TypeEquipment::Armor:
      ChangeMask(id);
      return;
    case TypeEquipment::Weapon:
      ChangeHat(id);
      return;
    case TypeEquipment::Skin:
      ChangeSkin(id);
      return;
    case TypeEquipment::Pet:
      ChangePet(id);
      return;
  }
  // Reached only by a value outside the four kinds above.
  throw std::out_of_range("typeEquipment");
}
