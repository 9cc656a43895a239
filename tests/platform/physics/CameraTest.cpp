/*
 * Tests the camera's mapping between world, screen and viewport space, its picking rays, the
 * choice of main camera and the aspect ratio. MakeCamera builds a camera object with fixed
 * projection settings, and the tests run the same checks for orthographic and perspective views.
 * Screen points carry the depth along the view direction as z, so a point can be mapped back
 * without further input. Cameras and colliders made in a loop are destroyed and the engine stepped
 * before the next round, since destruction is deferred.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "PhysicsFixture.h"
#include "platform/core/Camera.h"
#include "platform/core/Screen.h"

using namespace engine;
using namespace engine::test;

namespace {

class CameraTest : public PhysicsTest {
 protected:
  // The resolution is set through static calls and would outlast the test; the aspect test ends at
  // 1 by 1 pixels.
  ~CameraTest() override {
    Screen::SetResolution(Screen::kReferenceWidth, Screen::kReferenceHeight);
  }

  Camera* MakeCamera(bool orthographic, glm::vec3 position = {0, 0, -10},
                     glm::vec3 euler = {0, 0, 0}) {
    GameObject* go = GameObject::Create("cam");
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles(euler);
    auto* cam = go->AddComponent<Camera>();
    cam->SetOrthographic(orthographic);
    cam->SetOrthographicSize(5.0f);
    cam->SetFieldOfView(60.0f);
    return cam;
  }
};

TEST_F(CameraTest, KnownPointsLandWhereExpected) {
  const float aspect = 1080.0f / 1920.0f;
  // Half the view's height at depth 10: half of the 60 degree field of view is 30, and 10 *
  // tan(30°) is about 5.77.
  const float halfHeightAt10 = 10.0f * std::tan(glm::radians(30.0f));
  struct Case {
    bool ortho;
    glm::vec3 world;
    // In pixels from the lower left corner, with depth as z. For the orthographic camera at z =
    // -10 with size 5, the point (2.8125, 5, 0) is on the top right corner, (1080, 1920), at depth
    // 10. In the last perspective case the depth is 20, so the half height doubles to about 11.55
    // and y = -11.55 falls on the bottom edge.
    glm::vec3 screen;
  } cases[] = {
      {true, {0, 0, 0}, {540, 960, 10}},
      {true, {5 * aspect, 5, 0}, {1080, 1920, 10}},
      {true, {-5 * aspect, -5, 20}, {0, 0, 30}},
      {false, {0, 0, 0}, {540, 960, 10}},
      {false, {halfHeightAt10 * aspect, halfHeightAt10, 0}, {1080, 1920, 10}},
      {false, {0, -halfHeightAt10 * 2, 10}, {540, 0, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ortho ? "orthographic" : "perspective");
    Camera* cam = MakeCamera(c.ortho);
    glm::vec3 s = cam->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-2f);
    EXPECT_NEAR(s.y, c.screen.y, 1e-2f);
    EXPECT_NEAR(s.z, c.screen.z, 1e-4f);
    Destroy(cam->gameObject());
    engine.Step(0.02f);
  }
}

TEST_F(CameraTest, ScreenAndViewportRoundTrips) {
  const glm::vec3 points[] = {{0, 0, 0}, {3, -2, 7}, {-1.5f, 4, 25}, {0.25f, 0.5f, -3}};
  for (bool ortho : {true, false}) {
    SCOPED_TRACE(ortho ? "orthographic" : "perspective");
    // Turned and placed as a level's camera: up, back and looking down at the towers.
    Camera* cam = MakeCamera(ortho, {2.5f, 12, -15}, {30, -10, 0});
    for (glm::vec3 p : points) {
      glm::vec3 s = cam->WorldToScreenPoint(p);
      glm::vec3 back = cam->ScreenToWorldPoint(s);
      EXPECT_LT(glm::length(back - p), 1e-3f);
      glm::vec3 v = cam->WorldToViewportPoint(p);
      EXPECT_LT(glm::length(cam->ViewportToWorldPoint(v) - p), 1e-3f);
      EXPECT_NEAR(v.x * 1080.0f, s.x, 1e-2f);
      // The renderer's matrices put it at the same place.
      glm::vec4 clip = cam->projectionMatrix() * cam->worldToCameraMatrix() * glm::vec4(p, 1);
      // The perspective divide; an orthographic projection leaves w at 1. The result runs from -1
      // to 1, hence the shift and halving below to reach the viewport's 0 to 1.
      glm::vec3 ndc = glm::vec3(clip) / clip.w;
      EXPECT_NEAR((ndc.x + 1) * 0.5f, v.x, 1e-4f);
      EXPECT_NEAR((ndc.y + 1) * 0.5f, v.y, 1e-4f);
    }
    Destroy(cam->gameObject());
    engine.Step(0.02f);
  }
}

TEST_F(CameraTest, RayThroughAScreenPointHitsTheColliderThere) {
  for (bool ortho : {true, false}) {
    SCOPED_TRACE(ortho ? "orthographic" : "perspective");
    Camera* cam = MakeCamera(ortho, {2.5f, 12, -15}, {30, -10, 0});
    cam->SetNearClipPlane(0.3f);
    BoxCollider* target = Box("target", {3, 2, 0}, {1, 1, 1});
    // The boxes span x from 2.5 to 3.5 and from 3.7 to 4.7, so a ray that is slightly off could
    // pick the wrong one or slip through the gap.
    BoxCollider* beside = Box("beside", {4.2f, 2, 0}, {1, 1, 1});
    for (BoxCollider* want : {target, beside}) {
      glm::vec3 screen = cam->WorldToScreenPoint(want->transform()->position());
      Ray ray = cam->ScreenPointToRay(screen);
      EXPECT_NEAR(cam->WorldToScreenPoint(ray.origin).z, 0.3f, 1e-3f);  // on the near plane
      RaycastHit hit;
      ASSERT_TRUE(Physics::Raycast(ray, hit));
      EXPECT_EQ(hit.collider, want);
    }
    // The game's form: from the near to the far plane at the pointer.
    glm::vec3 s = cam->WorldToScreenPoint(target->transform()->position());
    // The depth in s is replaced by the near and then the far distance, giving two points on the
    // same line of sight.
    glm::vec3 from = cam->ScreenToWorldPoint({s.x, s.y, cam->nearClipPlane()});
    glm::vec3 to = cam->ScreenToWorldPoint({s.x, s.y, cam->farClipPlane()});
    // The target is about 18 units from the camera, well within the limit of 60.
    EXPECT_EQ(Physics::RaycastAll(Ray(from, to - from), 60.0f).front().collider, target);
    Destroy(cam->gameObject());
    Destroy(target->gameObject());
    Destroy(beside->gameObject());
    engine.Step(0.02f);
  }
}

TEST_F(CameraTest, MainIsTheTaggedEnabledCameraElseTheFirst) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = MakeCamera(true);
  Camera* second = MakeCamera(true);
  EXPECT_EQ(Camera::main(), first);
  second->gameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), second);
  second->SetEnabled(false);
  EXPECT_EQ(Camera::main(), first);
  second->SetEnabled(true);
  first->SetDepth(5);
  // Sorted by ascending depth, so raising first to 5 moves it behind second although it was
  // created earlier.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{second, first}));
  second->gameObject()->SetActive(false);
  first->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, AspectFollowsTheScreen) {
  Camera* cam = MakeCamera(true);
  EXPECT_FLOAT_EQ(cam->aspect(), 1080.0f / 1920.0f);
  Screen::SetResolution(1920, 1080);
  EXPECT_EQ(cam->pixelWidth(), 1920);
  EXPECT_FLOAT_EQ(cam->aspect(), 1920.0f / 1080.0f);
  Screen::SetResolution(0, -5);  // never a zero to divide by
  EXPECT_EQ(Screen::width(), 1);
  EXPECT_EQ(Screen::height(), 1);
}

}  // namespace
