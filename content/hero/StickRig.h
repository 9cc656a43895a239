#pragma once

#include <string>

#include <glm/glm.hpp>

namespace engine {
class Animator;
class GameObject;
class StickFigure;
class Transform;
}  // namespace engine

class AnimatorOverrider;
class RagdollTrigger;

// The animated body every fighter shares (hero, enemies, boss): a "Model" object with the
// animator, the override swapper and the drawn stick figure posed from the clip it plays, and
// ten limb bodies joined at the figure's joints that take over when it goes limp.
struct StickRigOptions {
  glm::vec4 color{1.0f};
  float facing = 1.0f;  // +1 looks right (+x)
  float mass = 4.0f;    // of the whole body
  float thickness = 0.17f;
  // limbRigidbodies[0] is the limb the death impulse hits and [1] the one watched for rest:
  // torso then head, or (the hero, thrown by its middle) head then torso.
  bool torsoFirst = true;
};

struct StickRig {
  engine::GameObject* model = nullptr;
  engine::StickFigure* figure = nullptr;
  engine::Animator* animator = nullptr;
  AnimatorOverrider* overrider = nullptr;
  RagdollTrigger* ragdoll = nullptr;
};

// Builds the model under `parent` standing at its origin (unscaled: scale the root afterwards).
// Limbs sit on the "Ignore Raycast" layer, which collides neither with itself nor with the
// "Default" and floor layers, so pointer picks, the limbs of one body and the floors the bodies
// lie in leave each other alone; anything on other layers (ground, say) stops a falling body.
StickRig BuildStickRig(engine::Transform* parent, const StickRigOptions& options);

// A weapon for the rig's front hand, `look` as the figure names weapons; inactive unless
// `active`. It gets a kinematic body the ragdoll lets loose.
engine::GameObject* AddStickWeapon(StickRig& rig, const std::string& name, const std::string& look,
                                   bool active);

// The figure poses from the clip its animator plays (override sets included), so a knife
// attack and a finishing move look like what they are.
void PoseFromClips(engine::StickFigure* figure, engine::Animator* animator);
