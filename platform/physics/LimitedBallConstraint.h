#pragma once

#include <array>

#include <btBulletDynamicsCommon.h>

namespace engine {

// A ball joint whose connected body may twist about the frame's X and swing about its Z and
// Y, each between two angles (radians). The held point costs three solver rows; a limit
// costs a row only on the steps it is reached, so a limp limb swinging freely is cheap.
class LimitedBallConstraint : public btPoint2PointConstraint {
 public:
  struct Range {
    btScalar low;
    btScalar high;
  };
  // The frames are each body's joint frame in its own space; at rest they coincide.
  LimitedBallConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                        const btTransform& frameB, Range twist, Range swingZ, Range swingY);

  void buildJacobian() override {}  // only the row-based solver runs
  void getInfo1(btConstraintInfo1* info) override;
  void getInfo2(btConstraintInfo2* info) override;

 private:
  struct Reached {
    btVector3 axis;  // world axis whose relative turn the row holds
    btScalar error;  // radians past the limit, signed toward the allowed side
  };
  void FindReached();
  static void TwistHalf(const btMatrix3x3& relative, btScalar& w, btScalar& x);

  btTransform frameA_;
  btTransform frameB_;
  Range twist_;
  Range swingZ_;
  Range swingY_;
  Range twistTan_;   // tangents of the twist's half limits
  Range swingYTan_;  // tangents of the Y swing's limits
  std::array<Reached, 3> reached_{};
  int reachedCount_ = 0;
};

}  // namespace engine
