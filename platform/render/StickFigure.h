#pragma once

#include <array>
#include <functional>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Object.h"
#include "platform/render/Renderer.h"
#include "platform/render/StickPose.h"

namespace engine {

class GameObject;
class Painter;
class Transform;
struct ScreenRig;

// The rig's bones; each runs from its joint nearer the head (proximal) to the far one.
enum class StickBone {
  Head,
  Torso,  // neck to hip
  UpperArmFront,
  ForearmFront,
  UpperArmBack,
  ForearmBack,
  ThighFront,
  ShinFront,
  ThighBack,
  ShinBack,
};
inline constexpr int kStickBoneCount = 10;

// Where a bone is in the world: a physics body for it goes at `center` turned by `rotation`
// (its local +y pointing from the far joint to the near one), `length` long.
struct BonePlacement {
  glm::vec3 center{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float length = 0.0f;
  float radius = 0.0f;
};

// A stick figure drawn from its pose: head, torso, arms with hands, legs. The pose comes
// from an animator (its current state's name and normalised time, mapped by
// MotionForState) or from SetPose; changes of state blend over a tenth of a second. The
// draw colour is the skin; armour, hat and the weapon in the front hand are looks by id or
// name. In ragdoll mode each bone is taken from a transform (the limbs' rigid bodies)
// instead of the pose. The rig stands on the object's origin, about 2.4 units tall, facing
// +x (or -x with a facing of -1).
class StickFigure : public Renderer {
 public:
  StickFigure();

  // Local units.
  static constexpr float kHipHeight = 1.0f;
  static constexpr float kThigh = 0.5f, kShin = 0.5f, kTorso = 0.74f;
  static constexpr float kUpperArm = 0.4f, kForearm = 0.38f, kHeadRadius = 0.27f;

  int armor() const { return armor_; }
  void SetArmor(int id) { armor_ = id; }
  const std::string& hat() const { return hat_; }
  void SetHat(std::string name) { hat_ = std::move(name); }
  const std::string& weapon() const { return weapon_; }
  void SetWeapon(std::string name) { weapon_ = std::move(name); }
  float facing() const { return facing_; }
  void SetFacing(float value) { facing_ = value < 0 ? -1.0f : 1.0f; }
  float thickness() const { return thickness_; }
  void SetThickness(float value) { thickness_ = value; }
  bool shadow() const { return shadow_; }
  void SetShadow(bool value) { shadow_ = value; }

  // Where the pose comes from, instead of the Animator on this object (or above or below it):
  // returns false when it has nothing (then the last values hold).
  using PoseSource = std::function<bool(std::string& state, float& normalizedTime)>;
  void SetPoseSource(PoseSource source) { source_ = std::move(source); }
  void SetPose(std::string state, float normalizedTime);
  const std::string& stateName() const { return state_; }
  float normalizedTime() const { return time_; }
  // The pose it shows now (blending included).
  StickPose CurrentPose();

  bool ragdoll() const { return ragdoll_; }
  void SetRagdoll(bool value) { ragdoll_ = value; }
  // The transform whose position and up axis give this bone in ragdoll mode (the bone's
  // centre, its proximal joint along +up).
  void SetRagdollBone(StickBone bone, Transform* transform);
  Transform* ragdollBone(StickBone bone) const;
  // From the current pose, where a body for the bone should start.
  BonePlacement GetBonePlacement(StickBone bone);

  // World positions of the front hand (weapon grip) and the head centre in the pose.
  glm::vec3 HandPosition();
  glm::vec3 HeadPosition();

  void Draw(RenderContext& context) override;
  glm::vec3 SortPoint() const override;
  // Generous: a pose reaches about two units from the hip, and gear beyond it.
  bool WorldBounds(glm::vec3& center, float& radius) const override;

 private:
  struct Joints {
    glm::vec3 hip, neck, shoulder, head;
    glm::vec3 elbowF, handF, elbowB, handB;
    glm::vec3 kneeF, footF, kneeB, footB;
  };
  void RefreshPose();
  Joints PoseJoints(const StickPose& pose) const;
  Joints RagdollJoints(const Joints& fallback) const;
  void DrawEmbers(Painter& p, const ScreenRig& rig, float gone) const;

  int armor_ = 0;
  std::string hat_;
  std::string weapon_;
  float facing_ = 1.0f;
  float thickness_ = 0.17f;
  bool shadow_ = true;
  PoseSource source_;
  std::string state_ = "Idle";
  float time_ = 0.0f;
  bool ragdoll_ = false;
  std::array<Ref<GameObject>, kStickBoneCount> bones_;
  // The motion `motionState_` maps to, kept while the state name stays the same.
  std::string motionState_;
  StickMotion stateMotion_ = StickMotion::Idle;
  int stateVariant_ = 0;
  bool hasStateMotion_ = false;
  // Blending from the previous state.
  StickMotion motion_ = StickMotion::Idle;
  int variant_ = 0;
  StickPose from_;
  double blendStart_ = -1.0;
  bool hasPose_ = false;
  StickPose last_;
};

}  // namespace engine
