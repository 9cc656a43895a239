#include "platform/physics/LimitedBallConstraint.h"

#include <cmath>

namespace engine {

namespace {

btScalar Wrapped(btScalar angle) {
  while (angle > SIMD_PI) angle -= SIMD_2_PI;
  while (angle < -SIMD_PI) angle += SIMD_2_PI;
  return angle;
}

// The tangent of an angle up to a right angle either way; beyond, one no ratio can pass.
btScalar TanOrInfinity(btScalar angle) {
  if (angle >= SIMD_HALF_PI) return SIMD_INFINITY;
  if (angle <= -SIMD_HALF_PI) return -SIMD_INFINITY;
  return std::tan(angle);
}

}  // namespace

LimitedBallConstraint::LimitedBallConstraint(btRigidBody& a, btRigidBody& b,
                                             const btTransform& frameA, const btTransform& frameB,
                                             Range twist, Range swingZ, Range swingY)
    : btPoint2PointConstraint(a, b, frameA.getOrigin(), frameB.getOrigin()),
      frameA_(frameA),
      frameB_(frameB),
      twist_(twist),
      swingZ_(swingZ),
      swingY_(swingY),
      twistTan_{TanOrInfinity(twist.low / 2), TanOrInfinity(twist.high / 2)},
      swingYTan_{TanOrInfinity(swingY.low), TanOrInfinity(swingY.high)} {}

void LimitedBallConstraint::TwistHalf(const btMatrix3x3& relative, btScalar& w, btScalar& x) {
  // The rotation's quaternion, taken with w >= 0; its twist about X is 2 atan2(x, w).
  const btScalar trace = relative[0][0] + relative[1][1] + relative[2][2];
  if (trace > btScalar(-0.99)) {
    w = btScalar(0.5) * std::sqrt(1 + trace);
    x = (relative[2][1] - relative[1][2]) / (4 * w);
    return;
  }
  btQuaternion q;
  relative.getRotation(q);
  if (q.w() < 0) q = -q;
  w = q.w();
  x = q.x();
}

void LimitedBallConstraint::FindReached() {
  reachedCount_ = 0;
  const btMatrix3x3 a = getRigidBodyA().getCenterOfMassTransform().getBasis() * frameA_.getBasis();
  const btMatrix3x3 b = getRigidBodyB().getCenterOfMassTransform().getBasis() * frameB_.getBasis();
  // The connected frame seen from the first: its X gives the two swings, the rest the twist.
  const btMatrix3x3 relative = a.transposeTimes(b);
  const btVector3 x = relative.getColumn(0);
  btScalar w, qx;
  TwistHalf(relative, w, qx);
  const btScalar flat = std::sqrt(x.x() * x.x() + x.y() * x.y());
  // Most steps every angle is well inside its range: tell that without any arc tangent.
  const bool twistInside = qx <= w * twistTan_.high && qx >= w * twistTan_.low;
  const bool swingYInside = -x.z() <= flat * swingYTan_.high && -x.z() >= flat * swingYTan_.low;
  const bool swingZInside =
      x.x() > 0 && swingZ_.low <= -SIMD_HALF_PI && swingZ_.high >= SIMD_HALF_PI;
  if (twistInside && swingYInside && swingZInside) return;

  const btVector3 zA = a.getColumn(2);
  const btVector3 xB = b.getColumn(0);
  auto check = [&](btScalar angle, Range range, const btVector3& axis) {
    if (axis.length2() < btScalar(1e-12)) return;
    if (angle > range.high)
      reached_[reachedCount_++] = {axis, range.high - angle};
    else if (angle < range.low)
      reached_[reachedCount_++] = {axis, range.low - angle};
  };
  // Turning the connected body about these world axes changes each angle at the same rate.
  if (!twistInside) check(Wrapped(2 * std::atan2(qx, w)), twist_, xB);
  if (!swingZInside) check(std::atan2(x.y(), x.x()), swingZ_, zA);
  if (!swingYInside) {
    const btVector3 across = zA.cross(xB);
    if (across.length2() > btScalar(1e-12))
      check(std::atan2(-x.z(), flat), swingY_, across.normalized());
  }
}

void LimitedBallConstraint::getInfo1(btConstraintInfo1* info) {
  btPoint2PointConstraint::getInfo1(info);
  FindReached();
  info->m_numConstraintRows += reachedCount_;
}

void LimitedBallConstraint::getInfo2(btConstraintInfo2* info) {
  getInfo2NonVirtual(info, getRigidBodyA().getCenterOfMassTransform(),
                     getRigidBodyB().getCenterOfMassTransform());
  for (int i = 0; i < reachedCount_; ++i) {
    const int row = 3 + i;
    const Reached& r = reached_[i];
    btScalar* j1 = info->m_J1angularAxis + row * info->rowskip;
    btScalar* j2 = info->m_J2angularAxis + row * info->rowskip;
    for (int k = 0; k < 3; ++k) {
      j1[k] = -r.axis[k];
      j2[k] = r.axis[k];
    }
    info->m_constraintError[row * info->rowskip] = info->fps * info->erp * r.error;
    // A limit only pushes back toward the allowed side.
    info->m_lowerLimit[row * info->rowskip] = r.error > 0 ? 0 : -SIMD_INFINITY;
    info->m_upperLimit[row * info->rowskip] = r.error > 0 ? SIMD_INFINITY : 0;
  }
}

}  // namespace engine
