#include <gtest/gtest.h>

#include "engine/physics/CapsuleSweep.h"
#include "tests/game/kit/KitTestSupport.h"

namespace game {
namespace {

using engine::Capsule;
using engine::CapsuleSweep;
using engine::SweepHit;
using engine::Vec3;
using testing::KitWorld;
using testing::near;

struct SweepWorld : KitWorld {
  SweepWorld() : KitWorld(engine::SceneList::fromEntries({}), false) {}
  // An upright capsule 1.8 m tall, radius 0.4, its middle at the point.
  static Capsule upright(Vec3 middle) { return {middle + Vec3{0.0f, 0.5f, 0.0f}, middle - Vec3{0.0f, 0.5f, 0.0f}, 0.4f}; }
};

// Boxes, a rotated box and a 10 cm plate at 100 m: the first contact is found exactly,
// however far the capsule travels in one sweep.
TEST(CapsuleSweep, FindsTheFirstContactExactlyAlongAnyLength) {
  SweepWorld w;
  w.box({0.0f, 1.0f, -5.0f}, {4.0f, 2.0f, 1.0f}, "Near Wall");
  w.box({0.0f, 1.0f, -100.0f}, {4.0f, 2.0f, 0.1f}, "Far Plate");
  w.box({6.0f, 1.0f, 0.0f}, {1.0f, 4.0f, 1.0f}, "Turned Post", {0.0f, 45.0f, 0.0f});
  w.physics().syncTransforms();
  CapsuleSweep sweep(w.physics());
  sweep.gather({0.0f, 1.0f, -50.0f}, 60.0f, {});
  SweepHit hit;
  ASSERT_TRUE(sweep.sweep(SweepWorld::upright({0.0f, 1.0f, 0.0f}), {0.0f, 0.0f, -1.0f}, 50.0f, hit));
  EXPECT_NEAR(hit.distance, 5.0f - 0.5f - 0.4f, 1e-4f);
  EXPECT_EQ(hit.object->name(), "Near Wall");
  EXPECT_TRUE(near(hit.normal, {0.0f, 0.0f, 1.0f}));

  ASSERT_TRUE(sweep.sweep(SweepWorld::upright({0.0f, 1.0f, -20.0f}), {0.0f, 0.0f, -1.0f}, 500.0f, hit));
  EXPECT_EQ(hit.object->name(), "Far Plate");
  EXPECT_NEAR(hit.distance, 80.0f - 0.05f - 0.4f, 1e-3f);

  // The post turned 45°: its edge points at the capsule, √0.5 m from its middle.
  ASSERT_TRUE(sweep.sweep(SweepWorld::upright({0.0f, 1.0f, 0.0f}), {1.0f, 0.0f, 0.0f}, 10.0f, hit));
  EXPECT_NEAR(hit.distance, 6.0f - std::sqrt(0.5f) - 0.4f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f) << "from the edge back to the capsule";

  EXPECT_FALSE(sweep.sweep(SweepWorld::upright({0.0f, 1.0f, 0.0f}), {0.0f, 0.0f, 1.0f}, 50.0f, hit));
  EXPECT_FALSE(sweep.sweep(SweepWorld::upright({0.0f, 1.0f, 0.0f}), {0.0f, 0.0f, -1.0f}, 4.0f, hit)) << "short of it";
}

TEST(CapsuleSweep, ATouchingCapsuleSlidesAlongButNotIntoTheSurface) {
  SweepWorld w;
  w.box({0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f}, "Floor");
  w.physics().syncTransforms();
  CapsuleSweep sweep(w.physics());
  const Capsule resting = SweepWorld::upright({0.0f, 0.9f, 0.0f});
  sweep.gather({0.0f, 1.0f, 0.0f}, 5.0f, {});
  SweepHit hit;
  EXPECT_FALSE(sweep.sweep(resting, {1.0f, 0.0f, 0.0f}, 3.0f, hit)) << "along the floor";
  EXPECT_FALSE(sweep.sweep(resting, {0.0f, 1.0f, 0.0f}, 3.0f, hit)) << "away from it";
  ASSERT_TRUE(sweep.sweep(resting, {0.0f, -1.0f, 0.0f}, 3.0f, hit)) << "into it";
  EXPECT_NEAR(hit.distance, 0.0f, 1e-4f);

  // Sunk 0.1 m into the floor: pushed straight back up.
  const Vec3 push = sweep.depenetration(SweepWorld::upright({0.0f, 0.8f, 0.0f}));
  EXPECT_TRUE(near(push, {0.0f, 0.1f, 0.0f}, 1e-3f));
  EXPECT_TRUE(sweep.overlaps(SweepWorld::upright({0.0f, 0.8f, 0.0f})));
  EXPECT_FALSE(sweep.overlaps(SweepWorld::upright({0.0f, 0.95f, 0.0f})));
}

// Coming down on the lip of a step, the face stood on is reported (up), while the normal
// points from the edge to the capsule.
TEST(CapsuleSweep, OnAnEdgeTheFaceFacingTheSweepIsReported) {
  SweepWorld w;
  w.box({0.0f, 0.25f, -1.0f}, {4.0f, 0.5f, 2.0f}, "Step");  // its front edge at z = 0, 0.5 high
  w.physics().syncTransforms();
  CapsuleSweep sweep(w.physics());
  sweep.gather({0.0f, 1.0f, 0.0f}, 5.0f, {});
  SweepHit hit;
  ASSERT_TRUE(sweep.sweep(SweepWorld::upright({0.0f, 2.0f, 0.2f}), {0.0f, -1.0f, 0.0f}, 3.0f, hit));
  EXPECT_TRUE(near(hit.surfaceNormal, {0.0f, 1.0f, 0.0f}));
  EXPECT_GT(hit.normal.z, 0.4f) << "tilted off the edge";
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
}

TEST(CapsuleSweep, LeavesOutTriggersItsOwnBodyAndOtherLayers) {
  SweepWorld w;
  auto& volume = w.box({0.0f, 1.0f, -3.0f}, {4.0f, 2.0f, 0.5f}, "Finish");
  volume.getComponent<engine::BoxCollider>()->isTrigger = true;
  engine::Object& self = w.world->createObject("Self");
  w.box({0.0f, 1.0f, -1.0f}, {4.0f, 2.0f, 0.2f}, "Own Shield").setParent(&self);
  w.box({0.0f, 1.0f, -6.0f}, {4.0f, 2.0f, 0.5f}, "Glass").setLayer(5);
  w.box({0.0f, 1.0f, -9.0f}, {4.0f, 2.0f, 0.5f}, "Wall");
  w.physics().syncTransforms();
  SweepHit hit;
  ASSERT_TRUE(CapsuleSweep::sweepCapsule(w.physics(), SweepWorld::upright({0.0f, 1.0f, 0.0f}), {0.0f, 0.0f, -1.0f},
                                         20.0f, hit, {~engine::layerBit(5), &self}));
  EXPECT_EQ(hit.object->name(), "Wall");
  ASSERT_TRUE(CapsuleSweep::sweepCapsule(w.physics(), SweepWorld::upright({0.0f, 1.0f, 0.0f}), {0.0f, 0.0f, -1.0f},
                                         20.0f, hit, {}));
  EXPECT_EQ(hit.object->name(), "Own Shield");
}

}  // namespace
}  // namespace game
