#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

class btRigidBody;
class btTransform;
class btTypedConstraint;

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct JointState;

// Ties the Rigidbody on its object to `connectedBody` (or to a fixed point in the world when
// none was given; a joint whose connected body was destroyed holds nothing, so a limb whose
// parent vanished falls instead of hanging in the air). Anchors are in each object's local space
// and follow its scale. With `autoConfigureConnectedAnchor` the connected anchor is worked out when
// the joint is built so that it holds the bodies where they are; the joint keeps the bodies'
// relative rotation of that moment.
class Joint : public Component {
 public:
  Joint();
  ~Joint() override;

  Rigidbody* connectedBody() const { return connectedBody_.get(); }
  // A connected body was given and has since been destroyed.
  bool connectedBodyLost() const { return connectedBodyGiven_ && !connectedBody_; }
  void SetConnectedBody(Rigidbody* body);
  glm::vec3 anchor() const { return anchor_; }
  void SetAnchor(glm::vec3 value);
  // With auto-configuration on: worked out from where the bodies are until the joint is
  // built, then fixed.
  glm::vec3 connectedAnchor() const;
  void SetConnectedAnchor(glm::vec3 value);
  bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
  void SetAutoConfigureConnectedAnchor(bool value);
  glm::vec3 axis() const { return axis_; }
  void SetAxis(glm::vec3 value);
  // Whether the two connected bodies still collide with each other.
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool value);

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Orientation of the constraint frame in the object's local space (columns are its axes).
  virtual glm::mat3 FrameBasis() const = 0;
  virtual std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                              const btTransform& frameA,
                                                              const btTransform& frameB) const = 0;
  // Subclasses call this when a limit or axis changes.
  void Changed();

  // Right-handed orthonormal basis with `primary` as X and `secondary`, made perpendicular,
  // as Z.
  static glm::mat3 BasisFromAxes(glm::vec3 primary, glm::vec3 secondary);

 private:
  friend class PhysicsWorld;

  Ref<Rigidbody> connectedBody_;
  bool connectedBodyGiven_ = false;
  glm::vec3 anchor_{0.0f};
  glm::vec3 connectedAnchor_{0.0f};
  bool autoConfigureConnectedAnchor_ = true;
  glm::vec3 axis_{1.0f, 0.0f, 0.0f};
  bool enableCollision_ = false;
  bool dirty_ = true;
  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<JointState> state_;
};

}  // namespace engine
