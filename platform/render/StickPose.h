#pragma once

#include <string>

#include <glm/glm.hpp>

namespace engine {

// Joint angles of the stick rig, in radians, seen from the side with the figure facing +x.
// Arms: the shoulder angle is measured from hanging straight down, positive swinging
// forward and up; the elbow bend folds the forearm further the same way. Legs: the hip
// angle is from straight down, positive forward; the knee bend folds the shin back.
struct StickPose {
  glm::vec2 root{0.0f};  // hip offset from its rest place, local units
  float lean = 0.0f;     // torso from upright, positive forward
  float head = 0.0f;     // head tilt on the torso, positive forward (looking down)
  float shoulderF = 0.0f, elbowF = 0.0f, shoulderB = 0.0f, elbowB = 0.0f;
  float hipF = 0.0f, kneeF = 0.0f, hipB = 0.0f, kneeB = 0.0f;
  float weapon = 0.0f;    // weapon turn on the front hand, positive raising the tip
  float spin = 0.0f;      // the whole body about the hips, positive tipping backwards
  float squash = 1.0f;    // vertical scale about the feet (landings)
  float handOpen = 0.0f;  // 1: hands spread (cheering, falling)

  static StickPose Lerp(const StickPose& a, const StickPose& b, float t);
};

// What a figure does, chosen from its animator state's name.
enum class StickMotion {
  Idle,
  Grab,  // lifted and dangling while dragged
  Attack1,
  Attack2,
  Attack3,
  Damage,
  Finish,  // the finishing move against the last enemy
  BossCombo,
  Win,
  Dance,
  Run,
  Walk,
  Death,
  GetItem,
  OpenChest,
  Slash,
  ChangeSize,  // the giant growth's charge
  Fall,
  Land,
  Lose,
};

// State names map by keyword, case and separators ignored: "idle", "grab"/"drag"/"dangle"/
// "hold", "attack" (a trailing 1–3 picks the attack), "damage"/"hurt"/"hit", "finish",
// "combo", "win"/"victory"/"cheer", "dance", "run", "walk", "death"/"die"/"dead",
// "getitem"/"pick"/"item", "openchest"/"chest", "slash", "changesize"/"charge"/"giant",
// "fall", "land", "lose"/"sad". Anything else idles. A trailing number (e.g. "Dance3") is the
// variant.
StickMotion MotionForState(const std::string& stateName, int* variant = nullptr);
bool IsLooping(StickMotion motion);
// The pose at a normalised time (loops wrap; one-shots hold their last pose past 1).
StickPose PoseAt(StickMotion motion, float normalizedTime, int variant = 0);

}  // namespace engine
