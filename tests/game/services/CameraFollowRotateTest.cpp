/*
 * Checks where CameraFollowRotate puts its camera and which way it turns it. Follow builds a world
 * with a camera and a target at (10, 0, 0); the tests set the offset, its space and lookAt, run
 * frames and compare transforms. The follower works after the ordinary updates, so the camera
 * matches where the target stands at the end of the same frame. Turns are in degrees about y, and
 * a positive quarter turn takes +z to +x.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "engine/core/Component.h"
#include "game/services/CameraFollowRotate.h"
#include "tests/game/services/SceneryTestSupport.h"

namespace game {
namespace {

using engine::Object;
using engine::Vec3;
using testing::near;
using testing::sameRotation;
using Space = CameraFollowRotate::Space;

// Moves and turns its object during the frame's updates.
class Mover : public engine::Behaviour {
 public:
  // Added once per update with no scaling by frame time, as turnDegrees is, so results depend only
  // on the number of frames.
  Vec3 step{0.0f};
  float turnDegrees = 0.0f;

 protected:
  void update() override {
    transform().setPosition(transform().position() + step);
    transform().setEulerAngles(transform().eulerAngles() + Vec3(0, turnDegrees, 0));
  }
};

// Members are initialised in the order they are declared, so game has to come first: both objects
// are created in its world, and follow is then added to camera.
struct Follow {
  testing::SceneryWorld game;
  Object& camera = game.world->createObject("Camera");
  Object& target = game.world->createObject("Target");
  CameraFollowRotate& follow = camera.addComponent<CameraFollowRotate>();

  Follow() {
    target.transform().setPosition({10, 0, 0});
    follow.target = &target;
  }
};

// In Self space the offset takes on the target's turn and scale: at scale 2, (0, 2, -5) becomes
// (0, 4, -10) and the camera stands at (10, 4, -10). In World space it is added as it is, whatever
// the turn and scale.
TEST(CameraFollowRotate, TheOffsetIsReadInTheChosenSpace) {
  const struct {
    const char* name;
    Space space;
    float turn;
    float scale;
    Vec3 expected;
  } cases[] = {
      {"self, unturned", Space::Self, 0.0f, 1.0f, {10, 2, -5}},
      // A quarter turn left takes the target's forward (-z) to -x.
      {"self, turned 90", Space::Self, 90.0f, 1.0f, {5, 2, 0}},
      {"self, scaled", Space::Self, 0.0f, 2.0f, {10, 4, -10}},
      {"world, turned 90", Space::World, 90.0f, 2.0f, {10, 2, -5}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    Follow scene;
    scene.follow.offsetPosition = {0, 2, -5};
    scene.follow.offsetPositionSpace = test.space;
    scene.target.transform().setEulerAngles({0, test.turn, 0});
    scene.target.transform().setLocalScale(Vec3(test.scale));
    scene.game.frames(1);
    EXPECT_TRUE(near(scene.camera.transform().position(), test.expected));
    // Looking at the target from there.
    const Vec3 toTarget = glm::normalize(scene.target.transform().position() - scene.camera.transform().position());
    // Both vectors have length one, so a dot product of 1 means the camera faces the target.
    EXPECT_NEAR(glm::dot(scene.camera.transform().forward(), toTarget), 1.0f, 1e-4f);
  }
}

TEST(CameraFollowRotate, ItFollowsWhereTheTargetEndsTheFrame) {
  Follow scene;
  scene.follow.offsetPosition = {0, 1, 3};
  // The mover is added after the follower: its update still comes first.
  auto& mover = scene.target.addComponent<Mover>();
  mover.step = {1, 0, 0};
  mover.turnDegrees = 90.0f;
  scene.game.frames(1);
  // At (11, 0, 0), turned a quarter left: its +z is the world's +x.
  EXPECT_TRUE(near(scene.camera.transform().position(), {14, 1, 0}));
  // The second step takes the target to (12, 0, 0) and the turn to 180 degrees, so the offset (0,
  // 1, 3) becomes (0, 1, -3).
  scene.game.frames(1);
  // Turned half round: +z is -z.
  EXPECT_TRUE(near(scene.camera.transform().position(), {12, 1, -3}));
}

TEST(CameraFollowRotate, WithoutLookAtItCopiesTheTargetsOrientationEveryFrame) {
  Follow scene;
  scene.follow.lookAt = false;
  scene.follow.offsetPosition = {0, 0, 4};
  Object& elsewhere = scene.game.world->createObject("Look point");
  elsewhere.transform().setPosition({-50, 3, 7});
  scene.follow.LookPoint = &elsewhere;
  auto& mover = scene.target.addComponent<Mover>();
  // Gives a new orientation in each of the five frames, up to 185 degrees, so a rotation copied
  // only once would fail in the second.
  mover.turnDegrees = 37.0f;
  for (int frame = 0; frame < 5; ++frame) {
    scene.game.frames(1);
    EXPECT_TRUE(sameRotation(scene.camera.transform().rotation(), scene.target.transform().rotation())) << frame;
  }

  // With lookAt set the look point does not last either.
  scene.follow.lookAt = true;
  // Applies the follow at once without running a frame, so the target has not moved on when the
  // direction is measured.
  scene.follow.Refresh();
  const Vec3 toTarget = glm::normalize(scene.target.transform().position() - scene.camera.transform().position());
  EXPECT_NEAR(glm::dot(scene.camera.transform().forward(), toTarget), 1.0f, 1e-4f);
}

TEST(CameraFollowRotate, WithoutATargetItStaysAndWarnsEveryFrame) {
  Follow scene;
  scene.camera.transform().setPosition({1, 2, 3});
  scene.camera.transform().setEulerAngles({0, 45, 0});
  const engine::Quat turned = scene.camera.transform().rotation();
  // Cleared after the camera is placed and before any frame runs, so a changed position or
  // rotation could only come from the follower.
  scene.follow.target = nullptr;
  scene.game.frames(3);
  EXPECT_EQ(scene.game.capture->count("game", "Missing target ref !"), 3);
  EXPECT_TRUE(near(scene.camera.transform().position(), {1, 2, 3}));
  EXPECT_TRUE(sameRotation(scene.camera.transform().rotation(), turned));

  // A destroyed target counts as missing.
  Follow destroyed;
  destroyed.game.frames(1);
  destroyed.target.destroy();
  // Two frames give one warning: destroy() does not take the target away at once, so one frame
  // still finds it.
  destroyed.game.frames(2);
  EXPECT_EQ(destroyed.game.capture->count("game", "Missing target ref !"), 1);
}

}  // namespace
}  // namespace game
