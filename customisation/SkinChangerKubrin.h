#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "customisation/SkinChanger.h"
#include "platform/core/Object.h"
#include "util/Event.h"

namespace engine {
class GameObject;
class Renderer;
class Transform;
}  // namespace engine
class Character;
class DataTextureSkin;
class Pet;

// A body renderer of a block figure with its material slots (each slot a renderer of its
// own in our engine, so a texture can go on one slot alone).
struct BlockRenderer {
  std::vector<engine::Ref<engine::Renderer>> materials;
};

// Dresses a block-figure character: face texture, hat on the head bone, mask, number
// texture and a pet that follows it.
class SkinChangerKubrin : public SkinChanger {
 public:
  static constexpr const char* kBaseColor = "_BaseColor";
  static constexpr const char* kEmissionMap = "_EmissionMap";
  static constexpr const char* kEmissionColor = "_EmissionColor";
  static constexpr const char* kBaseMap = "_BaseMap";
  static constexpr const char* kHeadPath = "Armature/body_d/body_u/neck/head";

  bool canHavePet = true;
  glm::vec3 petOffset{1.2f, 0.0f, 0.0f};
  float petMaxDistance = 5.0f;
  const ::DataTextureSkin* dataTextureSkin = nullptr;
  std::vector<BlockRenderer> renderers;  // renderer 0, material 1 carries the number
  engine::Ref<engine::Transform> hatTransform;
  engine::Ref<engine::Transform> maskTransform;
  engine::Ref<engine::GameObject> mask;
  engine::Ref<engine::Renderer> faceRenderer;
  engine::Ref<engine::GameObject> hat;
  engine::Ref<::Pet> pet;
  engine::Ref<::Character> character;
  Event<SkinChangerKubrin*, ::Pet*> OnNewPetSpawned;

  void Awake() override;
  void Init() override;
  void Init(::Character* character);
  void Change(TypeEquipment typeEquipment, int id) override;
  void CopyFrom(const SkinChangerKubrin& other);
  void ChangeSkin(int id);
  void ChangeNumber(int num);
  void ChangeToWinTexture();
  void ChangeToDieTexture();
  void ChangeTexture(engine::Renderer* renderer, const std::string& texture, int materialId);
  void ChangeTexture(const BlockRenderer& renderer, const std::string& texture, int materialId);
  void ChangeHat(int id);
  virtual void ChangePet(int id);
  void ChangeMask(int id);

  const ::DataTextureSkin* DataTextureSkin() const { return dataTextureSkin; }
  const std::vector<BlockRenderer>& Renderers() const { return renderers; }
  int TypeSkin() const { return typeSkin; }
  int TypeHat() const { return typeHat; }
  int Number() const { return number; }
  int PetId() const { return petId; }
  int MaskId() const { return maskId; }
  ::Pet* Pet() const { return pet.get(); }

 protected:
  bool IsPlayer() const;

 private:
  int typeSkin = 0;
  int typeHat = -1;
  int number = -1;
  int petId = -1;
  int maskId = -1;
};
