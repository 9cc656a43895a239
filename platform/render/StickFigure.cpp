/*
 * Poses a side-view stick figure and paints it in layers from back to front. A state name and
 * time, from a callback, an Animator or SetPose, select a motion; its pose is blended with the
 * previous one and turned into world joints by walking outward from the hip. Draw may replace
 * those joints with ones read from ragdoll bones, then projects them to the screen and paints
 * limbs, body, gear and embers. The hand, head and bone queries run the same pose step as Draw, so
 * they too advance the stored blend state and are not plain reads.
 */
#include "platform/render/StickFigure.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/ColorMath.h"
#include "platform/render/Painter.h"
#include "platform/render/Palette.h"
#include "platform/render/RenderView.h"
#include "platform/render/StickGear.h"

namespace engine {

namespace {

// Length of the blend when the motion or its variant changes, measured in unscaled time.
constexpr float kBlendSeconds = 0.1f;
constexpr float kLimbDepth = 0.06f;  // back limbs sit behind the body, front ones before it

// Direction of a limb: angle 0 hangs straight down as (0, -1), and a positive angle swings it
// towards +x, so a quarter turn gives (1, 0).
glm::vec2 Down(float angle) { return {std::sin(angle), -std::cos(angle)}; }

// Counterclockwise with y up: (1, 0) about the origin by a quarter turn becomes (0, 1).
glm::vec2 Rotate(glm::vec2 p, glm::vec2 about, float angle) {
  glm::vec2 d = p - about;
  float c = std::cos(angle), s = std::sin(angle);
  return about + glm::vec2(d.x * c - d.y * s, d.x * s + d.y * c);
}

// Lengths before the object's scale, which callers multiply in; the head counts as its diameter.
float BoneLength(StickBone b) {
  switch (b) {
    case StickBone::Head:
      return StickFigure::kHeadRadius * 2;
    case StickBone::Torso:
      return StickFigure::kTorso;
    case StickBone::UpperArmFront:
    case StickBone::UpperArmBack:
      return StickFigure::kUpperArm;
    case StickBone::ForearmFront:
    case StickBone::ForearmBack:
      return StickFigure::kForearm;
    case StickBone::ThighFront:
    case StickBone::ThighBack:
      return StickFigure::kThigh;
    case StickBone::ShinFront:
    case StickBone::ShinBack:
      return StickFigure::kShin;
  }
  return 0.0f;
}

}  // namespace

StickFigure::StickFigure() { SetColor(palette::kHero); }

// Holds only until RefreshPose gets a state from the callback or an Animator, which overwrites
// both values.
void StickFigure::SetPose(std::string state, float normalizedTime) {
  state_ = std::move(state);
  time_ = normalizedTime;
}

// A null transform clears the slot, and RagdollJoints then falls back to the animated joint for
// that bone.
void StickFigure::SetRagdollBone(StickBone bone, Transform* t) {
  bones_[static_cast<int>(bone)] = t ? t->gameObject() : nullptr;
}

Transform* StickFigure::ragdollBone(StickBone bone) const {
  GameObject* go = bones_[static_cast<int>(bone)].get();
  return go ? go->transform() : nullptr;
}

// The callback, when set, has sole say: if it returns false the last state stays and no Animator
// is asked. Otherwise an Animator on a parent is preferred to one below, and without a usable one
// the stored state is kept.
void StickFigure::RefreshPose() {
  if (source_) {
    std::string s;
    // Filled in locals first, so a callback that writes to them and then returns false leaves the
    // stored state untouched.
    float t = 0;
    if (source_(s, t)) {
      state_ = std::move(s);
      time_ = t;
    }
    return;
  }
  Animator* a = GetComponentInParent<Animator>();
  if (!a) a = GetComponentInChildren<Animator>();
  if (!a || !a->isActiveAndEnabled() || a->layerCount() == 0) return;
  AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
  if (info.name.empty()) return;
  state_ = info.name;
  time_ = info.normalizedTime;
}

StickPose StickFigure::CurrentPose() {
  RefreshPose();
  // The name is mapped to a motion only when it changes. The flag covers the first call, when both
  // names may still be equal.
  if (!hasStateMotion_ || motionState_ != state_) {
    stateVariant_ = 0;
    stateMotion_ = MotionForState(state_, &stateVariant_);
    motionState_ = state_;
    hasStateMotion_ = true;
  }
  const int variant = stateVariant_;
  const StickMotion m = stateMotion_;
  double now = Engine::HasCurrent() ? Time::unscaledTimeAsDouble() : 0.0;
  // Starts from the pose last returned, even one in mid-blend, so a change during a blend does not
  // jump. The very first pose has nothing to blend from and shows at once. The comparison has to
  // come before motion_ and variant_ are updated.
  if ((m != motion_ || variant != variant_) && hasPose_) {
    from_ = last_;
    blendStart_ = now;
  }
  motion_ = m;
  variant_ = variant;
  StickPose pose = PoseAt(m, time_, variant);
  // A negative start means that no blend has begun.
  float u = blendStart_ < 0 ? 1.0f : static_cast<float>((now - blendStart_) / kBlendSeconds);
  if (u < 1.0f) {
    u = std::clamp(u, 0.0f, 1.0f);
    // Smoothstep easing: a quarter of the way through, the new pose weighs 0.0625 * 2.5, about
    // 0.16; halfway it weighs 0.5.
    pose = StickPose::Lerp(from_, pose, u * u * (3 - 2 * u));
  }
  last_ = pose;
  hasPose_ = true;
  return pose;
}

// Builds the joints in the figure's own plane, facing +x, by adding each bone to the end of the
// one before it; spin, squash, facing and the object's transform follow in that order. Lean enters
// the torso, head and arm angles but not the legs, so the feet stay put when the body tips.
StickFigure::Joints StickFigure::PoseJoints(const StickPose& p) const {
  glm::vec2 hip = glm::vec2(0.0f, kHipHeight) + p.root;
  glm::vec2 td(std::sin(p.lean), std::cos(p.lean));
  glm::vec2 neck = hip + td * kTorso;
  glm::vec2 shoulder = hip + td * (kTorso * 0.9f);
  float ha = p.lean + p.head;
  glm::vec2 head = neck + glm::vec2(std::sin(ha), std::cos(ha)) * (kHeadRadius + 0.05f);
  glm::vec2 elbowF = shoulder + Down(p.shoulderF + p.lean) * kUpperArm;
  glm::vec2 handF = elbowF + Down(p.shoulderF + p.elbowF + p.lean) * kForearm;
  glm::vec2 elbowB = shoulder + Down(p.shoulderB + p.lean) * kUpperArm;
  glm::vec2 handB = elbowB + Down(p.shoulderB + p.elbowB + p.lean) * kForearm;
  glm::vec2 kneeF = hip + Down(p.hipF) * kThigh;
  // The knee angle is subtracted where the elbow's is added, so positive values bend the shin
  // backward and the forearm forward: hip 0.5 and knee 0.8 put the shin at -0.3, with the foot
  // behind the knee.
  glm::vec2 footF = kneeF + Down(p.hipF - p.kneeF) * kShin;
  glm::vec2 kneeB = hip + Down(p.hipB) * kThigh;
  glm::vec2 footB = kneeB + Down(p.hipB - p.kneeB) * kShin;
  glm::vec2* all[] = {&neck,  &shoulder, &head,  &elbowF, &handF, &elbowB,
                      &handB, &kneeF,    &footF, &kneeB,  &footB};
  // The hip is the pivot, so it is left out here and squashed only after the loop; changing it
  // earlier would shift the centre of the spin. Squash scales height from local y = 0, so points
  // on that line do not move.
  for (glm::vec2* q : all) {
    *q = Rotate(*q, hip, p.spin);
    q->y *= p.squash;
  }
  hip.y *= p.squash;
  glm::mat4 m = transform()->localToWorldMatrix();
  auto W = [&](glm::vec2 q, float z) {
    // Facing mirrors x here, so the object's scale need not be negative.
    return glm::vec3(m * glm::vec4(q.x * facing_, q.y, z, 1.0f));
  };
  Joints j;
  j.hip = W(hip, 0);
  j.neck = W(neck, 0);
  j.shoulder = W(shoulder, 0);
  j.head = W(head, 0);
  j.elbowF = W(elbowF, -kLimbDepth);
  j.handF = W(handF, -kLimbDepth);
  j.elbowB = W(elbowB, kLimbDepth);
  j.handB = W(handB, kLimbDepth);
  j.kneeF = W(kneeF, -kLimbDepth);
  j.footF = W(footF, -kLimbDepth);
  j.kneeB = W(kneeB, kLimbDepth);
  j.footB = W(footB, kLimbDepth);
  return j;
}

// Rebuilds the joints from the ragdoll bodies, each giving the two ends of its bone. A joint
// shared by two bones becomes the midpoint of their ends, which keeps the drawn limb connected
// when the bodies drift apart. Bones that are not set use the fallback joints.
StickFigure::Joints StickFigure::RagdollJoints(const Joints& fallback) const {
  float s = std::abs(transform()->lossyScale().y);
  struct Seg {
    bool ok = false;
    glm::vec3 prox{0.0f}, dist{0.0f}, center{0.0f};
  };
  Seg seg[kStickBoneCount];
  for (int i = 0; i < kStickBoneCount; ++i) {
    Transform* t = ragdollBone(static_cast<StickBone>(i));
    if (!t) continue;
    // A bone's up axis points to its end nearer the body (for the head, the crown), the same
    // convention as in GetBonePlacement.
    glm::vec3 half = t->up() * (BoneLength(static_cast<StickBone>(i)) * 0.5f * s);
    seg[i] = {true, t->position() + half, t->position() - half, t->position()};
  }
  auto pick = [&](StickBone b, bool prox, glm::vec3 fb) {
    const Seg& g = seg[static_cast<int>(b)];
    return g.ok ? (prox ? g.prox : g.dist) : fb;
  };
  auto avg = [](glm::vec3 a, glm::vec3 b) { return (a + b) * 0.5f; };
  Joints j = fallback;
  const Seg& head = seg[static_cast<int>(StickBone::Head)];
  // The neck comes first, since the head and shoulder below may be derived from it.
  j.neck = pick(StickBone::Torso, true, fallback.neck);
  j.hip = pick(StickBone::Torso, false, fallback.hip);
  // Without a head body, the head keeps its animated offset but travels with the ragdoll's neck.
  j.head = head.ok ? head.center : j.neck + (fallback.head - fallback.neck);
  j.shoulder = avg(pick(StickBone::UpperArmFront, true, j.neck),
                   pick(StickBone::UpperArmBack, true, j.neck));
  j.elbowF = avg(pick(StickBone::UpperArmFront, false, fallback.elbowF),
                 pick(StickBone::ForearmFront, true, fallback.elbowF));
  j.handF = pick(StickBone::ForearmFront, false, fallback.handF);
  j.elbowB = avg(pick(StickBone::UpperArmBack, false, fallback.elbowB),
                 pick(StickBone::ForearmBack, true, fallback.elbowB));
  j.handB = pick(StickBone::ForearmBack, false, fallback.handB);
  j.kneeF = avg(pick(StickBone::ThighFront, false, fallback.kneeF),
                pick(StickBone::ShinFront, true, fallback.kneeF));
  j.footF = pick(StickBone::ShinFront, false, fallback.footF);
  j.kneeB = avg(pick(StickBone::ThighBack, false, fallback.kneeB),
                pick(StickBone::ShinBack, true, fallback.kneeB));
  j.footB = pick(StickBone::ShinBack, false, fallback.footB);
  return j;
}

// Gives the centre, size and rotation of a bone in the animated pose; the ragdoll's bodies are not
// consulted, even while it is on.
BonePlacement StickFigure::GetBonePlacement(StickBone bone) {
  Joints j = PoseJoints(CurrentPose());
  glm::vec3 prox{0.0f}, dist{0.0f};
  switch (bone) {
    case StickBone::Head:
      // For the head these two points only set the direction, as its centre is taken from the
      // joint itself.
      prox = j.head + (j.head - j.neck) * 0.5f;
      dist = j.neck;
      break;
    case StickBone::Torso:
      prox = j.neck, dist = j.hip;
      break;
    case StickBone::UpperArmFront:
      prox = j.shoulder, dist = j.elbowF;
      break;
    case StickBone::ForearmFront:
      prox = j.elbowF, dist = j.handF;
      break;
    case StickBone::UpperArmBack:
      prox = j.shoulder, dist = j.elbowB;
      break;
    case StickBone::ForearmBack:
      prox = j.elbowB, dist = j.handB;
      break;
    case StickBone::ThighFront:
      prox = j.hip, dist = j.kneeF;
      break;
    case StickBone::ShinFront:
      prox = j.kneeF, dist = j.footF;
      break;
    case StickBone::ThighBack:
      prox = j.hip, dist = j.kneeB;
      break;
    case StickBone::ShinBack:
      prox = j.kneeB, dist = j.footB;
      break;
  }
  float s = std::abs(transform()->lossyScale().y);
  BonePlacement b;
  b.center = bone == StickBone::Head ? j.head : (prox + dist) * 0.5f;
  // The nominal length, not the distance between the joints, so a squashed pose does not shorten
  // the bone.
  b.length = BoneLength(bone) * s;
  b.radius = (bone == StickBone::Head ? kHeadRadius : thickness_ * 0.5f) * s;
  glm::quat r = transform()->rotation();
  glm::vec3 up = r * glm::vec3(0, 1, 0);
  glm::vec3 d = prox - dist;
  // The shortest turn from the figure's up axis to the bone, applied after the figure's own
  // rotation. Coinciding joints give no direction to normalize, so the bone then keeps the
  // figure's rotation.
  if (glm::length(d) > 1e-5f)
    b.rotation = glm::quat(up, glm::normalize(d)) * r;
  else
    b.rotation = r;
  return b;
}

glm::vec3 StickFigure::HandPosition() { return PoseJoints(CurrentPose()).handF; }
glm::vec3 StickFigure::HeadPosition() { return PoseJoints(CurrentPose()).head; }

// Uses the standing hip height, not the pose, so the sorting does not flicker as the figure moves.
glm::vec3 StickFigure::SortPoint() const {
  return transform()->TransformPoint(glm::vec3(0, kHipHeight, 0));
}

bool StickFigure::WorldBounds(glm::vec3& center, float& radius) const {
  glm::vec3 s = glm::abs(transform()->lossyScale());
  center = SortPoint();
  radius = 4.0f * std::max({s.x, s.y, s.z});
  return true;
}

void StickFigure::Draw(RenderContext& c) {
  glm::vec4 skin = drawColor();
  // An invisible figure leaves before CurrentPose, so drawing does not advance its blend.
  if (skin.a <= 0.0f) return;
  StickPose pose = CurrentPose();
  Joints wj = PoseJoints(pose);
  if (ragdoll_) wj = RagdollJoints(wj);
  const RenderView& v = c.view;
  Painter& p = c.painter;
  Painter::RoundShapes whole(p);  // limbs, heads and hands as single shapes where possible
  auto S = [&](glm::vec3 w) { return glm::vec2(v.WorldToScreen(w)); };
  float scale = std::abs(transform()->lossyScale().y);
  // Pixels per figure unit, taken once at the hip and used for all thicknesses; below half a pixel
  // nothing is drawn.
  float unit = v.PixelsPerUnit(wj.hip) * scale;
  if (unit < 0.5f) return;
  ScreenRig r;
  r.hip = S(wj.hip), r.neck = S(wj.neck), r.shoulder = S(wj.shoulder), r.head = S(wj.head);
  r.elbowF = S(wj.elbowF), r.handF = S(wj.handF), r.elbowB = S(wj.elbowB), r.handB = S(wj.handB);
  r.kneeF = S(wj.kneeF), r.footF = S(wj.footF), r.kneeB = S(wj.kneeB), r.footB = S(wj.footB);
  r.unit = unit;
  r.thickness = thickness_ * unit;
  r.headRadius = kHeadRadius * unit;
  glm::vec3 fwdWorld = transform()->TransformDirection(glm::vec3(facing_, 0, 0));
  // Compared on screen, since a camera looking from behind reverses left and right.
  r.forward = S(wj.hip + fwdWorld).x >= r.hip.x ? 1.0f : -1.0f;
  glm::vec2 up = r.head - r.neck;
  // Screen y points down, so (0, -1) is up; it stands in when head and neck project to the same
  // point.
  r.up = glm::length(up) > 1e-4f ? up / glm::length(up) : glm::vec2(0, -1);

  auto tone = [this](glm::vec4 col) { return Dissolved(col); };
  glm::vec4 ink = tone(palette::kInk);
  glm::vec4 back = color::Darker(skin, 0.22f);
  // Dissolving, the body thins as it fades and sheds embers.
  float gone = dissolveAmount();
  // Halfway through, 0.5 * 1.4 = 0.7 leaves 0.545 of the thickness; from about 0.71 on it stays at
  // 0.35.
  float thin = 1.0f - 0.65f * std::min(1.0f, gone * 1.4f);
  float t = r.thickness * 0.5f * thin;
  // The outline never gets thinner than one and a half antialiasing widths, so it survives on
  // small figures.
  float ow = std::max(p.aa() * 1.5f, r.thickness * 0.22f * thin);
  float hand = r.thickness * 0.62f * thin;

  if (shadow_ && !ragdoll_) {
    // Placed at the object's origin, not at the posed feet, so it stays down when the pose lifts
    // the body.
    glm::vec3 ground = transform()->TransformPoint(glm::vec3(0, 0, 0));
    glm::vec2 g = S(ground);
    float rx = 0.55f * unit;
    p.FillEllipse(g, {rx, rx * 0.26f}, 0.0f, tone(palette::kShadow), rx * 0.35f);
  }

  // Back arm and leg, shaded, behind everything else.
  // Outlines carry the antialiased silhouette; the fills laid over them need no fringe.
  auto limbs = [&](std::initializer_list<std::pair<glm::vec2, glm::vec2>> segs, float radius,
                   glm::vec4 col, float grow) {
    for (auto& [a, b] : segs) p.FillCapsule(a, b, radius + grow, col, grow > 0);
  };
  // All outlines of the arm and leg go down before any fill; otherwise the ink of one segment
  // would cut across its neighbour at the elbow or knee.
  limbs({{r.shoulder, r.elbowB}, {r.elbowB, r.handB}, {r.hip, r.kneeB}, {r.kneeB, r.footB}}, t, ink,
        ow);
  p.FillCircle(r.handB, hand + ow, ink);
  limbs({{r.shoulder, r.elbowB}, {r.elbowB, r.handB}, {r.hip, r.kneeB}, {r.kneeB, r.footB}}, t,
        back, 0);
  p.FillCircleInner(r.handB, hand, back);

  // Body, front leg and head: outlines first so they read as one silhouette.
  float torso = t * 1.2f;
  p.FillCapsule(r.neck, r.hip, torso + ow, ink);
  limbs({{r.hip, r.kneeF}, {r.kneeF, r.footF}}, t, ink, ow);
  p.FillCircle(r.head, r.headRadius + ow, ink);
  p.FillCapsule(r.neck, r.hip, torso, skin, false);
  limbs({{r.hip, r.kneeF}, {r.kneeF, r.footF}}, t, skin, 0);
  p.FillCircleInner(r.head, r.headRadius, skin);
  // Soft light on the upper left of the head and body.
  glm::vec4 lit = tone(color::WithAlpha(color::Lighter(skin, 0.4f), skin.a * 0.85f));
  p.FillCircle(r.head + glm::vec2(-0.35f, -0.35f) * r.headRadius, r.headRadius * 0.28f, lit);
  // An eye looking where the figure faces.
  glm::vec2 side(-r.up.y, r.up.x);
  // With up at (0, -1), side is (1, 0), screen right; multiplying by forward moves the eye to the
  // side faced.
  glm::vec2 eye =
      r.head + side * (r.forward * 0.42f * r.headRadius) + r.up * (0.12f * r.headRadius);
  p.FillCircle(eye, r.headRadius * 0.2f, tone(palette::kWhite));
  p.FillCircle(eye + side * (r.forward * 0.07f * r.headRadius), r.headRadius * 0.1f, ink);

  DrawArmor(p, armor_, r, ow, tone);
  DrawHat(p, hat_, r, ow, tone);

  // The weapon in the front hand, then the arm holding it.
  WeaponLook look = WeaponLookFor(weapon_);
  // A ragdoll shows no weapon, because the angle below comes from the animated pose and not from
  // the bodies.
  if (look.kind != WeaponKind::None && !ragdoll_) {
    // The vector (cos a, sin a) is the forearm direction turned a quarter counterclockwise, so
    // with the arm hanging and all angles 0 the weapon points straight forward.
    float a = pose.shoulderF + pose.elbowF + pose.lean + pose.weapon;
    glm::vec2 local(std::cos(a), std::sin(a));
    glm::vec3 dirWorld = transform()->TransformDirection(glm::vec3(local.x * facing_, local.y, 0));
    glm::vec2 dir = S(wj.handF + dirWorld) - r.handF;
    DrawWeapon(p, look, r.handF, dir, unit, ow, tone);
  }
  // Painted after the weapon so that the hand covers the grip.
  limbs({{r.shoulder, r.elbowF}, {r.elbowF, r.handF}}, t, ink, ow);
  p.FillCircle(r.handF, hand + ow, ink);
  limbs({{r.shoulder, r.elbowF}, {r.elbowF, r.handF}}, t, skin, 0);
  p.FillCircleInner(r.handF, hand, skin);
  DrawArmorFront(p, armor_, r, ow, tone);
  if (gone > 0.0f && gone < 1.0f) DrawEmbers(p, r, gone);
}

void StickFigure::DrawEmbers(Painter& p, const ScreenRig& r, float gone) const {
  // Fixed per figure and moved by the dissolve alone, so a paused game shows a still frame.
  const glm::vec2 joints[] = {r.head,   r.neck,  r.hip,   r.handF, r.handB,
                              r.elbowF, r.kneeF, r.kneeB, r.footF, r.footB};
  // Unsigned arithmetic wraps, which the generator relies on; its top 24 bits divided by 2^24 give
  // a value from 0 up to but not including 1.
  uint32_t seed = static_cast<uint32_t>(InstanceId() * 2654435761u);
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) * (1.0f / 16777216.0f);
  };
  for (int i = 0; i < 18; ++i) {
    glm::vec2 from = joints[i % std::size(joints)];
    // All four numbers are drawn before the ember can be skipped, so each keeps its own values as
    // the dissolve advances.
    float start = next() * 0.6f, speed = 0.6f + next(), drift = next() - 0.5f, size = 0.5f + next();
    // The ember's own progress: one starting at 0.3 is halfway when gone reaches 0.65. Starts stay
    // below 0.6, so the divisor cannot reach zero.
    float k = (gone - start) / (1.0f - start);
    if (k <= 0.0f || k >= 1.0f) continue;
    glm::vec2 at = from + glm::vec2(drift * r.unit * 0.8f * k, -r.unit * 1.2f * speed * k);
    glm::vec4 col = color::WithAlpha(color::Lighter(palette::kDissolve, 0.3f), (1.0f - k) * 0.9f);
    p.FillCircle(at, std::max(p.aa(), r.thickness * 0.28f * size * (1.0f - k * 0.5f)), col);
  }
}

}  // namespace engine
