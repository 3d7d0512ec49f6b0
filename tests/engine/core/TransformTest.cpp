/*
 * Checks how local and world placement convert into each other through parents, and the angle and
 * ping-pong helpers beside them. Forward is -z and a positive yaw turns it towards -x; the
 * expected values below rest on that convention. Each transform test builds its own small world
 * and reads results back without stepping a frame, so changes must show at once.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"

namespace engine::testing {
namespace {

// Compares each axis within 0.0001, because rotations leave small rounding errors that an exact
// comparison would trip over.
void expectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Transform, WorldValuesFollowTheParentChain) {
  TestWorld test;
  Object& parent = test.world->createObject("parent");
  Object& child = test.world->createObject("child", &parent);
  parent.transform().setLocalPosition({10, 0, 0});
  parent.transform().setLocalEulerAngles({0, 90, 0});
  parent.transform().setLocalScale(Vec3{2.0f});
  // Worked through: scaled by 2 this is (0, 2, -2), turned by the yaw it is (-2, 2, 0), and adding
  // the parent's (10, 0, 0) gives (8, 2, 0).
  child.transform().setLocalPosition({0, 1, -1});
  // Yaw 90° turns -z (forward) into -x; the parent's scale doubles the offset.
  expectNear(child.transform().position(), {8, 2, 0});
  expectNear(child.transform().forward(), {-1, 0, 0});
  child.transform().setPosition({0, 0, 0});
  expectNear(child.transform().position(), {0, 0, 0});
  // The way back undoes the steps in reverse: the offset from the parent is (-10, 0, 0), turning
  // it back gives (0, 0, -10), and halving gives (0, 0, -5).
  expectNear(child.transform().localPosition(), {0, 0, -5});
}

TEST(Transform, ReparentingKeepsTheWorldPlacementUnlessAskedNotTo) {
  TestWorld test;
  Object& a = test.world->createObject("a");
  Object& b = test.world->createObject("b");
  Object& item = test.world->createObject("item");
  b.transform().setLocalPosition({0, 5, 0});
  b.transform().setLocalEulerAngles({0, 45, 0});
  item.transform().setLocalPosition({1, 1, 1});
  // By default the local values are recomputed so the item stays put in the world, although b is
  // raised by 5 and turned by 45 degrees.
  item.setParent(&b);
  expectNear(item.transform().position(), {1, 1, 1});
  item.setParent(&a, false);
  // a still has the transform it was created with, so directly below it world and local positions
  // coincide.
  expectNear(item.transform().position(), item.transform().localPosition());
}

TEST(Transform, LookAtTurnsForwardToTheTargetAndEulerAnglesRoundTrip) {
  TestWorld test;
  Object& eye = test.world->createObject("eye");
  eye.transform().setPosition({0, 0, 0});
  eye.transform().lookAt({3, 0, 0});
  expectNear(eye.transform().forward(), {1, 0, 0});
  // Facing +x takes a yaw of -90, since +90 would face -x.
  expectNear(eye.transform().eulerAngles(), {0, -90, 0});
  eye.transform().lookAt({0, 0, 0});  // onto itself: unchanged
  expectNear(eye.transform().forward(), {1, 0, 0});
  // Several angle triples can describe one rotation, so getting the same numbers back works only
  // for triples in the form the conversion itself returns. Keep that in mind when adding samples.
  for (const Vec3 degrees : {Vec3{10, 20, 30}, Vec3{-45, 170, 0}, Vec3{0, -90, 5}}) {
    expectNear(eulerDegreesFromQuat(quatFromEulerDegrees(degrees)), degrees);
  }
}

TEST(Transform, PingPongRisesFallsAndRepeats) {
  EXPECT_FLOAT_EQ(pingPong(0.0f, 3.0f), 0.0f);
  EXPECT_FLOAT_EQ(pingPong(1.5f, 3.0f), 1.5f);
  // The period is twice the length, here 6. 4 is 1 past the peak at 3 and gives 2; 7 is 1 into the
  // second round and gives 1.
  EXPECT_FLOAT_EQ(pingPong(4.0f, 3.0f), 2.0f);
  EXPECT_FLOAT_EQ(pingPong(6.0f, 3.0f), 0.0f);
  EXPECT_FLOAT_EQ(pingPong(7.0f, 3.0f), 1.0f);
}

}  // namespace
}  // namespace engine::testing
