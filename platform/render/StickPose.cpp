/*
 * Turns an animation state's name into a motion, and a motion with a normalised time into the
 * joint angles of a pose. MotionForState picks the motion by looking for words in the name; PoseAt
 * then wraps or clamps the time and either computes the pose from sine waves or interpolates a
 * table of key poses through Sample. Tables and formulas are written mostly in degrees, and the
 * finished poses hold radians. The only lasting data are constant poses and tables, so the same
 * motion, time and variant give the same pose.
 */
#include "platform/render/StickPose.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDeg = kPi / 180.0f;

// Easing curves that keep 0 at 0 and 1 at 1. Halfway, Smooth gives 0.5, OutCubic 0.875 (fast
// start, soft stop) and InQuad 0.25 (slow start, hard stop).
float Smooth(float t) { return t * t * (3 - 2 * t); }
float OutCubic(float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }
float InQuad(float t) { return t * t; }

enum class Ease { Smooth, Out, In, Linear };

struct Key {
  float t;
  StickPose pose;
  Ease ease = Ease::Smooth;  // how we arrive at this key
};

// Needs at least one key, in ascending order of time. Times before the first key or after the last
// hold that key's pose.
StickPose Sample(const std::vector<Key>& keys, float t) {
  if (t <= keys.front().t) return keys.front().pose;
  for (size_t i = 1; i < keys.size(); ++i) {
    // The first key not earlier than `t` is the one being approached, and its ease shapes the
    // whole step. In the damage table t = 0.09 is halfway to the key at 0.18, and Ease::Out turns
    // 0.5 into 0.875.
    if (t > keys[i].t) continue;
    float span = keys[i].t - keys[i - 1].t;
    float u = span > 0 ? (t - keys[i - 1].t) / span : 1.0f;
    switch (keys[i].ease) {
      case Ease::Smooth:
        u = Smooth(u);
        break;
      case Ease::Out:
        u = OutCubic(u);
        break;
      case Ease::In:
        u = InQuad(u);
        break;
      case Ease::Linear:
        break;
    }
    return StickPose::Lerp(keys[i - 1].pose, keys[i].pose, u);
  }
  return keys.back().pose;
}

// Builder in degrees for readable tables.
StickPose P(float lean, float sF, float eF, float sB, float eB, float hF, float kF, float hB,
            float kB, glm::vec2 root = {0, 0}, float weapon = 0, float head = 0, float spin = 0) {
  StickPose p;
  p.lean = lean * kDeg;
  p.shoulderF = sF * kDeg;
  p.elbowF = eF * kDeg;
  p.shoulderB = sB * kDeg;
  p.elbowB = eB * kDeg;
  p.hipF = hF * kDeg;
  p.kneeF = kF * kDeg;
  p.hipB = hB * kDeg;
  p.kneeB = kB * kDeg;
  p.root = root;
  p.weapon = weapon * kDeg;
  p.head = head * kDeg;
  p.spin = spin * kDeg;
  return p;
}

// The fighting stance. The attack, damage and finish tables start and end on it, so such motions
// can follow one another without a jump.
const StickPose kGuard = P(6, 45, 75, 20, 55, 22, 18, -18, 16, {0, -0.04f});

// One breath per cycle. The formulas use whole sine periods, so t = 1 meets t = 0, and the body
// sinks by at most 0.03.
StickPose Idle(float t, int variant) {
  float s = std::sin(2 * kPi * t);
  StickPose p = P(4 + s * 1.5f, 18 + s * 4, 22, -14 - s * 4, 18, 9, 6, -9, 6);
  p.root.y = -0.015f * (1 - std::cos(2 * kPi * t));
  p.head = -2 * kDeg * s;
  if (variant == 1) p = StickPose::Lerp(p, kGuard, 0.8f);  // fighters wait on guard
  return p;
}

// Hanging with the arms up. The back leg runs 1.3 radians ahead of the front one, so that the legs
// don't swing in step.
StickPose Dangle(float t) {
  float s = std::sin(2 * kPi * t), c = std::cos(2 * kPi * t);
  StickPose p = P(5 * s, 160 + 12 * s, 10, 150 - 12 * s, 15, 12 + 18 * s, 25 + 8 * c,
                  -8 + 18 * std::sin(2 * kPi * t + 1.3f), 30 - 8 * c, {0, 0.12f});
  p.head = 8 * kDeg * c;
  p.handOpen = 1;
  return p;
}

// `amount` scales the stride but not the elbows, which stay at 80 degrees: a full run swings the
// thighs by 40 degrees, a walk at 0.45 by 18. Each arm moves against the leg on its own side.
StickPose Run(float t, float amount) {
  float s = std::sin(2 * kPi * t), c = std::cos(2 * kPi * t);
  StickPose p = P(14 * amount, -45 * s * amount, 80, 45 * s * amount, 80, 40 * s * amount,
                  (35 + 35 * std::max(0.0f, -c)) * amount, -40 * s * amount,
                  (35 + 35 * std::max(0.0f, c)) * amount);
  // The absolute sine peaks twice per cycle, once for each step; at full amount the body moves
  // between -0.03 and +0.03.
  p.root.y = 0.06f * amount * std::abs(std::sin(2 * kPi * t)) - 0.03f * amount;
  return p;
}

StickPose Dance(float t, int variant) {
  float s = std::sin(2 * kPi * t), s2 = std::sin(4 * kPi * t);
  StickPose p;
  // Variants repeat after four, so 5 dances like 1. A negative remainder ends up in the default
  // case.
  switch (variant % 4) {
    case 0:  // arms pumping in turn, hips swaying
      p = P(8 * s, 90 + 70 * s, 40, 90 - 70 * s, 40, 15 + 10 * s, 20, -15 + 10 * s, 20);
      p.root = {0.08f * s, -0.05f * std::abs(s2)};
      break;
    case 1:  // pointing up and down
      p = P(-6 * s, s > 0 ? 170 : 40, 0, s > 0 ? 30 : 160, 20, 20, 30 * std::abs(s), -20, 10);
      p.root.y = -0.06f * std::abs(s2);
      break;
    case 2:  // bouncing with hands up
      p = P(3 * s2, 150 + 15 * s2, 30, 150 - 15 * s2, 30, 25, 40, -25, 40);
      p.root.y = 0.12f * std::abs(s2) - 0.1f;
      p.handOpen = 1;
      break;
    default:  // side steps with a twist
      p = P(10 * s2, 60 + 50 * s, 90, 60 - 50 * s, 90, 30 * s, 25, -30 * s, 25);
      p.root.x = 0.12f * s;
      p.head = 10 * kDeg * s2;
      break;
  }
  return p;
}

StickPose Win(float t) {
  // Two hops per cycle. The same value lifts the body and bends the knees, so the legs are tucked
  // at the top and straight on the ground.
  float b = std::abs(std::sin(2 * kPi * t));
  StickPose p =
      P(-4, 160 + 10 * b, 10, 155 + 10 * b, 10, 18 * b, 35 * b, -18 * b, 35 * b, {0, 0.25f * b});
  p.head = -12 * kDeg;
  p.handOpen = 1;
  return p;
}

StickPose Charge(float t) {
  StickPose p = P(12, 40, 115, 28, 110, 28, 45, -26, 45, {0, -0.12f});
  // A tremble of twelve shakes per cycle. The count must stay whole, or the loop would jump where
  // it wraps.
  p.root.x = 0.025f * std::sin(2 * kPi * t * 12);
  p.head = 10 * kDeg;
  return p;
}

// Each blow has the same five keys: guard, wind-up, a fast strike, a nearly still hold and the
// return to guard. Numbers other than 2 and 3 give the chop.
std::vector<Key> Attack(int which) {
  switch (which) {
    case 2:  // a level swing across the body
      return {{0, kGuard},
              {0.32f, P(-6, 120, 60, 10, 40, 22, 18, -22, 22, {-0.05f, -0.04f}, 40)},
              {0.46f, P(18, 70, -5, -20, 30, 35, 10, -30, 20, {0.22f, -0.06f}, -10), Ease::Out},
              {0.72f, P(14, 65, 0, -15, 35, 32, 12, -28, 20, {0.2f, -0.06f}, -10)},
              {1, kGuard}};
    case 3:  // a lunging thrust
      return {{0, kGuard},
              {0.3f, P(-4, 55, 110, 25, 60, 30, 50, -20, 45, {-0.08f, -0.12f}, -60)},
              {0.45f, P(22, 85, -5, -30, 20, 55, 15, -45, 10, {0.32f, -0.1f}, -90), Ease::Out},
              {0.72f, P(18, 82, 0, -25, 25, 50, 15, -40, 12, {0.28f, -0.1f}, -90)},
              {1, kGuard}};
    default:  // an overhead chop
      return {{0, kGuard},
              {0.3f, P(-10, 175, 35, 40, 60, 20, 15, -20, 20, {-0.04f, 0.0f}, 20)},
              {0.45f, P(24, 40, 5, -10, 40, 40, 25, -25, 15, {0.18f, -0.12f}, -20), Ease::Out},
              {0.7f, P(20, 38, 5, -8, 40, 38, 25, -24, 15, {0.16f, -0.12f}, -20)},
              {1, kGuard}};
  }
}

// The tables are built once, on the first call, and live until the program ends, so the returned
// reference stays valid. Motions without a table of their own get the first attack.
const std::vector<Key>& Keys(StickMotion m) {
  static const std::vector<Key> damage = {
      {0, kGuard},
      {0.18f, P(-28, -25, 50, -45, 40, 10, 25, -30, 10, {-0.18f, -0.02f}, 0, -22), Ease::Out},
      {0.55f, P(-12, 10, 60, -10, 50, 15, 20, -20, 15, {-0.1f, -0.03f}, 0, -8)},
      {1, kGuard}};
  // Crouch, leap to 0.85 above the ground, then slam. Ease::In makes the drop speed up until it
  // lands at 0.62, and the next key holds the impact.
  static const std::vector<Key> finish = {
      {0, kGuard},
      {0.22f, P(18, 150, 40, 60, 60, 35, 70, 30, 70, {0, -0.2f}, 20)},
      {0.45f, P(-8, 185, 20, 160, 30, 60, 100, 20, 90, {0.35f, 0.85f}, 30, -10, -15), Ease::Out},
      {0.62f, P(32, 30, 0, -20, 40, 50, 40, -30, 20, {0.55f, -0.15f}, -30), Ease::In},
      {0.8f, P(28, 30, 0, -20, 40, 48, 40, -28, 20, {0.55f, -0.15f}, -30)},
      {1, kGuard}};
  // Ends turned by 90 degrees and lowered by 0.82 instead of returning to guard. PoseAt clamps the
  // time, so the figure stays down.
  static const std::vector<Key> death = {
      {0, kGuard},
      {0.2f, P(-30, -30, 40, -50, 30, 20, 30, -20, 10, {-0.15f, 0}, 0, -25), Ease::Out},
      {0.6f, P(-10, 120, 10, 140, 10, 30, 10, 10, 10, {-0.4f, -0.55f}, 0, -10, 75), Ease::In},
      {1, P(0, 130, 0, 150, 0, 20, 0, 5, 0, {-0.45f, -0.82f}, 0, 0, 90)}};
  static const std::vector<Key> getItem = {
      {0, Idle(0, 0)},
      {0.3f, P(-6, 175, -5, -20, 30, 12, 8, -12, 8, {0, 0.05f}, 60, -15), Ease::Out},
      {0.7f, P(-6, 172, -5, -20, 30, 12, 8, -12, 8, {0, 0.05f}, 60, -15)},
      {1, Idle(0, 0)}};
  // This table loops, so its first and last poses must be the same.
  static const std::vector<Key> fall = {
      {0, P(0, 150, 20, 140, 20, 30, 40, -10, 50, {0, 0}, 0, -10)},
      {0.5f, P(-5, 170, 10, 165, 10, 40, 60, 0, 70, {0, 0}, 0, -20)},
      {1, P(0, 150, 20, 140, 20, 30, 40, -10, 50, {0, 0}, 0, -10)}};
  static const std::vector<Key> lose = {
      {0, Idle(0, 0)},
      {0.4f, P(18, 4, 8, -4, 8, 6, 10, -6, 10, {0, -0.06f}, 0, 35)},
      {1, P(20, 2, 6, -2, 6, 6, 12, -6, 12, {0, -0.07f}, 0, 38)}};
  static const std::vector<Key> attack1 = Attack(1), attack2 = Attack(2), attack3 = Attack(3);
  switch (m) {
    case StickMotion::Damage:
      return damage;
    case StickMotion::Finish:
      return finish;
    case StickMotion::Death:
      return death;
    case StickMotion::GetItem:
      return getItem;
    case StickMotion::Fall:
      return fall;
    case StickMotion::Lose:
      return lose;
    case StickMotion::Attack2:
    case StickMotion::Slash:
      return attack2;
    case StickMotion::Attack3:
      return attack3;
    default:
      return attack1;
  }
}

// Keeps the letters in lower case and drops everything else. A letter clears the digits gathered
// so far, so only a number after the last letter counts: "Attack_2" gives "attack" and 2,
// "Attack2Loop" gives "attackloop" and -1.
std::string Simplify(const std::string& s, int& number) {
  std::string out;
  std::string digits;
  for (char ch : s) {
    if (std::isalpha(static_cast<unsigned char>(ch))) {
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      digits.clear();
    } else if (std::isdigit(static_cast<unsigned char>(ch))) {
      digits += ch;
    }
  }
  number = digits.empty() ? -1 : std::atoi(digits.c_str());
  return out;
}

}  // namespace

// Blends each value in a straight line. `t` isn't clamped, and angles don't take the shorter way
// round: a spin from 0 to 90 degrees passes through 45. A field left out here would fall back to
// its default in blended poses.
StickPose StickPose::Lerp(const StickPose& a, const StickPose& b, float t) {
  auto L = [t](float x, float y) { return x + (y - x) * t; };
  StickPose p;
  p.root = a.root + (b.root - a.root) * t;
  p.lean = L(a.lean, b.lean);
  p.head = L(a.head, b.head);
  p.shoulderF = L(a.shoulderF, b.shoulderF);
  p.elbowF = L(a.elbowF, b.elbowF);
  p.shoulderB = L(a.shoulderB, b.shoulderB);
  p.elbowB = L(a.elbowB, b.elbowB);
  p.hipF = L(a.hipF, b.hipF);
  p.kneeF = L(a.kneeF, b.kneeF);
  p.hipB = L(a.hipB, b.hipB);
  p.kneeB = L(a.kneeB, b.kneeB);
  p.weapon = L(a.weapon, b.weapon);
  p.spin = L(a.spin, b.spin);
  p.squash = L(a.squash, b.squash);
  p.handOpen = L(a.handOpen, b.handOpen);
  return p;
}

// Words are found anywhere in the name and the first test that succeeds wins, so the order
// matters: "ComboAttack2" is a boss combo, not the second attack. Names with no known word give
// Idle. `variant` may be null; it receives the trailing number, or 0 when there is none.
StickMotion MotionForState(const std::string& stateName, int* variant) {
  int number = -1;
  std::string s = Simplify(stateName, number);
  if (variant) *variant = std::max(0, number);
  auto has = [&](const char* word) { return s.find(word) != std::string::npos; };
  if (has("combo")) return StickMotion::BossCombo;
  if (has("finish")) return StickMotion::Finish;
  if (has("changesize") || has("charge") || has("giant")) return StickMotion::ChangeSize;
  if (has("openchest") || has("chest")) return StickMotion::OpenChest;
  if (has("slash")) return StickMotion::Slash;
  if (has("attack")) {
    if (number == 2) return StickMotion::Attack2;
    if (number == 3) return StickMotion::Attack3;
    return StickMotion::Attack1;
  }
  if (has("getitem") || has("pick") || has("item")) return StickMotion::GetItem;
  if (has("damage") || has("hurt") || has("hit")) return StickMotion::Damage;
  if (has("death") || has("die") || has("dead")) return StickMotion::Death;
  if (has("grab") || has("drag") || has("dangle") || has("hold")) return StickMotion::Grab;
  if (has("dance")) return StickMotion::Dance;
  if (has("win") || has("victory") || has("cheer")) return StickMotion::Win;
  if (has("run")) return StickMotion::Run;
  if (has("walk")) return StickMotion::Walk;
  if (has("fall")) return StickMotion::Fall;
  if (has("land")) return StickMotion::Land;
  if (has("lose") || has("sad")) return StickMotion::Lose;
  return StickMotion::Idle;
}

// Motions listed here must end in the pose they began with, because PoseAt wraps their time; the
// rest play once and hold their last pose.
bool IsLooping(StickMotion m) {
  switch (m) {
    case StickMotion::Idle:
    case StickMotion::Grab:
    case StickMotion::Win:
    case StickMotion::Dance:
    case StickMotion::Run:
    case StickMotion::Walk:
    case StickMotion::ChangeSize:
    case StickMotion::Fall:
      return true;
    default:
      return false;
  }
}

StickPose PoseAt(StickMotion m, float t, int variant) {
  // Infinity or NaN would pass through the wrap or clamp and spoil the angles, so it counts as the
  // start.
  if (!std::isfinite(t)) t = 0;
  // Subtracting the floor also brings negative times into range: -0.25 becomes 0.75. A looping
  // motion at exactly 1 is back at 0.
  if (IsLooping(m))
    t -= std::floor(t);
  else
    t = std::clamp(t, 0.0f, 1.0f);
  switch (m) {
    case StickMotion::Idle:
      return Idle(t, variant);
    case StickMotion::Grab:
      return Dangle(t);
    case StickMotion::Win:
      return Win(t);
    case StickMotion::Dance:
      return Dance(t, variant);
    case StickMotion::Run:
      return Run(t, 1.0f);
    case StickMotion::Walk:
      return Run(t, 0.45f);
    case StickMotion::ChangeSize:
      return Charge(t);
    case StickMotion::Land: {
      StickPose p = Idle(0, 0);
      // Rises from 0 to 1 and returns to 0, so the crouch is deepest halfway: squash 0.82, knees
      // at 40 degrees and the body 0.15 lower.
      float k = std::sin(std::min(t, 1.0f) * kPi);
      p.squash = 1.0f - 0.18f * k;
      p.kneeF = p.kneeB = 40 * kDeg * k;
      p.hipF = 25 * kDeg * k;
      p.hipB = -5 * kDeg * k;
      p.root.y = -0.15f * k;
      return p;
    }
    case StickMotion::OpenChest:
      return Sample(Keys(StickMotion::Attack1), t);
    case StickMotion::BossCombo: {
      // Three quick blows, then the finishing slam.
      if (t < 0.66f) {
        float u = t / 0.22f;
        // Each blow takes 0.22 of the time. At t = 0.33, u is 1.5: blow 1, the level swing, at its
        // own time 0.5. The min keeps the index in the array if rounding brings u to 3 just before
        // 0.66.
        int hit = std::min(2, static_cast<int>(u));
        const StickMotion blows[3] = {StickMotion::Attack1, StickMotion::Attack2,
                                      StickMotion::Attack3};
        return Sample(Keys(blows[hit]), u - hit);
      }
      // Stretches the remaining 0.34 over the whole finish: t = 0.83 plays it at about 0.5. The
      // last blow ends on guard and the finish starts there, so the change doesn't show.
      return Sample(Keys(StickMotion::Finish), (t - 0.66f) / 0.34f);
    }
    default:
      return Sample(Keys(m), t);
  }
}

}  // namespace engine
