/*
 * Puts shapes into a physics world, asks about them by ray and by sphere, and compares the answers
 * with values worked out from their sizes and positions. It also covers how disabling, moving,
 * reparenting and new meshes show up in queries, what the debug view draws, how scene files fill
 * in colliders, and the triangles handed to navigation. After moving an object, changing its layer
 * or swapping its mesh, the tests run a frame or call syncTransforms() before they ask again.
 */
#include <array>

#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/Primitives.h"

namespace engine::testing {
namespace {

TEST(Raycast, ReportsTheFirstColliderWithPointNormalAndDistance) {
  PhysicsWorld w;
  w.box("near", Vec3(0, 0, 2), Vec3(2, 2, 1));
  w.box("far", Vec3(0, 0, -2), Vec3(2, 2, 1));
  RaycastHit hit;
  // The direction has length 5 on purpose: the distance must still come out in world units, 10 -
  // 2.5 = 7.5, and not as a multiple of the direction, which would be 1.5.
  ASSERT_TRUE(w.physics().raycast(Vec3(0, 0, 10), Vec3(0, 0, -5), 100.0f, hit));
  EXPECT_EQ(hit.object->name(), "near");
  EXPECT_EQ(hit.collider, hit.object->getComponent<Collider>());
  EXPECT_NEAR(hit.point.z, 2.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, 1.0f, 1e-3f);
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
}

TEST(Raycast, StopsAtItsMaximumDistanceAndNeedsADirection) {
  PhysicsWorld w;
  w.box("wall", Vec3(0, 0, 0), Vec3(2, 2, 1));  // front face at z = 0.5
  RaycastHit hit;
  // The face is 9.5 away, so the two limits lie just short of it and just beyond it.
  EXPECT_FALSE(w.physics().raycast(Vec3(0, 0, 10), Vec3(0, 0, -1), 9.4f, hit));
  EXPECT_TRUE(w.physics().raycast(Vec3(0, 0, 10), Vec3(0, 0, -1), 9.6f, hit));
  // A zero direction gives a plain miss, although the wall is within range.
  EXPECT_FALSE(w.physics().raycast(Vec3(0, 0, 10), Vec3(0.0f), 100.0f, hit));
}

TEST(Raycast, StartingInsideAColliderDoesNotHitIt) {
  PhysicsWorld w;
  w.box("body", Vec3(0, 0, 0), Vec3(2, 2, 2));
  w.box("wall", Vec3(0, 0, -5), Vec3(2, 2, 1));
  RaycastHit hit;
  // The ray leaves the first box through its far side without reporting it and goes on to the
  // wall, whose front is at z = -4.5.
  ASSERT_TRUE(w.physics().raycast(Vec3(0, 0, 0), Vec3(0, 0, -1), 100.0f, hit));
  EXPECT_EQ(hit.object->name(), "wall");
}

TEST(Raycast, LayerMasksAndTriggers) {
  PhysicsWorld w;
  // The four boxes stand in one line at falling z, so the name a ray returns tells which boxes in
  // front of it were skipped.
  w.box("ignored", Vec3(0, 0, 3), Vec3(2, 2, 1)).object().setLayer(layers::kIgnoreRaycast);
  w.box("volume", Vec3(0, 0, 1), Vec3(2, 2, 1), true);
  w.box("enemy", Vec3(0, 0, -1), Vec3(2, 2, 1)).object().setLayer(layers::kEnemy);
  w.box("wall", Vec3(0, 0, -3), Vec3(2, 2, 1));
  w.frames();  // picks up the layers
  EXPECT_EQ(w.hitAlongZ(0, 0), "volume") << "the default mask skips layer 2; triggers are seen";
  EXPECT_EQ(w.hitAlongZ(0, 0, kAllLayers), "ignored");
  EXPECT_EQ(w.hitAlongZ(0, 0, layerBit(layers::kEnemy)), "enemy");
  EXPECT_EQ(w.hitAlongZ(0, 0, layerBit(7)), "");
  RaycastHit hit;
  // The mask passes over the first box and the trigger setting over the second, which leaves the
  // enemy as the nearest.
  ASSERT_TRUE(
      w.physics().raycast(Vec3(0, 0, 10), Vec3(0, 0, -1), 100.0f, hit, kDefaultRaycastLayers, QueryTriggers::Ignore));
  EXPECT_EQ(hit.object->name(), "enemy");
}

TEST(Raycast, EachShapeKindIsHitOnItsSurface) {
  PhysicsWorld w;
  w.sphere("sphere", Vec3(0, 0, 0), 1.5f);
  auto& capsule = w.object("capsule", Vec3(10, 0, 0)).addComponent<CapsuleCollider>();
  capsule.radius = 0.5f;
  // The height includes the round ends: 4 / 2 puts the tip at z = 2, whereas ends added on top of
  // it would put the tip at 2.5.
  capsule.height = 4.0f;
  capsule.direction = 2;  // lies along z: its tip is at z = 2
  capsule.shapeChanged();
  auto& floor = w.object("floor", Vec3(20, 0, 0)).addComponent<MeshCollider>();
  // Both triangles are wound to face up, towards the ray below: for the first, (2, 0, 2) x (2, 0,
  // 0) = (0, 4, 0).
  floor.setTriangles({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {0, 2, 1, 0, 3, 2});
  RaycastHit hit;
  ASSERT_TRUE(w.physics().raycast(Vec3(0, 0, 10), Vec3(0, 0, -1), 100.0f, hit));
  EXPECT_NEAR(hit.point.z, 1.5f, 1e-3f);
  ASSERT_TRUE(w.physics().raycast(Vec3(10, 0, 10), Vec3(0, 0, -1), 100.0f, hit));
  EXPECT_NEAR(hit.point.z, 2.0f, 1e-3f);
  // Measured from the floor's centre the ray comes down at x = z = 0.5, right on the diagonal the
  // two triangles share, so the seam must not let it through.
  ASSERT_TRUE(w.physics().raycast(Vec3(20.5f, 5, 0.5f), Vec3(0, -1, 0), 100.0f, hit));
  EXPECT_EQ(hit.object->name(), "floor");
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
}

TEST(Raycast, ScaleAndCentreShapeTheCollider) {
  PhysicsWorld w;
  auto& box = w.box("box", Vec3(0, 0, 0), Vec3(1, 1, 1));
  box.center = Vec3(0, 0, 1);
  box.shapeChanged();
  box.object().transform().setLocalScale(Vec3(2, 2, 2));
  // Hands the new scale to the physics side without running a step.
  w.physics().syncTransforms();
  RaycastHit hit;
  ASSERT_TRUE(w.physics().raycast(Vec3(0, 0, 10), Vec3(0, 0, -1), 100.0f, hit));
  EXPECT_NEAR(hit.point.z, 3.0f, 1e-3f) << "centre 1 and half size 0.5, both doubled";
}

TEST(Raycast, AMeshColliderTakesUpItsFiltersNewMesh) {
  PhysicsWorld w;
  Object& ground = w.object("ground", Vec3(0.0f));
  auto& filter = ground.addComponent<MeshFilter>();
  // This plane reaches only to x = 1, so the ray at x = 3 misses it; the box that replaces it
  // reaches to x = 4 and is hit there.
  filter.setMesh(std::make_shared<Mesh>(makePlane(Vec2(2.0f, 2.0f))));
  ground.addComponent<MeshCollider>();
  RaycastHit hit;
  ASSERT_TRUE(w.physics().raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), 10.0f, hit));
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
  EXPECT_FALSE(w.physics().raycast(Vec3(3, 5, 0), Vec3(0, -1, 0), 10.0f, hit));
  filter.setMesh(std::make_shared<Mesh>(makeBox(Vec3(8.0f, 2.0f, 8.0f))));
  w.frames();
  ASSERT_TRUE(w.physics().raycast(Vec3(3, 5, 0), Vec3(0, -1, 0), 10.0f, hit));
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f) << "the top of the new box";
  // Without a mesh the collider has no surface left, so the same ray misses after the next frame.
  filter.setMesh(nullptr);
  w.frames();
  EXPECT_FALSE(w.physics().raycast(Vec3(3, 5, 0), Vec3(0, -1, 0), 10.0f, hit));
}

TEST(OverlapSphere, NeverWritesMoreThanTheBufferHolds) {
  PhysicsWorld w;
  for (int i = 0; i < 10; ++i) w.box("box" + std::to_string(i), Vec3(static_cast<float>(i) * 0.5f, 0, 0), Vec3(0.4f));
  std::array<Collider*, 6> buffer{};
  buffer.fill(nullptr);
  // The span covers just the first four of six slots, and the last two show any write past its
  // end. All ten boxes are in reach, so the result is the number written, not the number found.
  const int written = w.physics().overlapSphere(Vec3(2, 0, 0), 10.0f, std::span<Collider*>(buffer.data(), 4));
  EXPECT_EQ(written, 4);
  EXPECT_EQ(buffer[4], nullptr);
  EXPECT_EQ(buffer[5], nullptr);
  std::array<Collider*, 20> roomy{};
  EXPECT_EQ(w.physics().overlapSphere(Vec3(2, 0, 0), 10.0f, roomy), 10) << "each collider once";
  // An empty span is allowed and gives 0.
  EXPECT_EQ(w.physics().overlapSphere(Vec3(2, 0, 0), 10.0f, std::span<Collider*>()), 0);
}

TEST(OverlapSphere, TouchesShapesNotTheirBoundingBoxes) {
  PhysicsWorld w;
  auto& diamond = w.box("diamond", Vec3(0, 0, 0), Vec3(2, 2, 2));
  diamond.object().transform().setEulerAngles(Vec3(0, 45, 0));  // its bounds reach 1.41 along x and z
  w.sphere("ball", Vec3(0, 0, 5), 0.5f);
  w.physics().syncTransforms();
  std::array<Collider*, 8> found{};
  // The point is 1.84 from the centre and the turned face 1, which leaves a gap of 0.84: a radius
  // of 0.3 misses and 0.9 touches. The bounds reach 1.41 on both axes and so contain the point,
  // which is why the bounds query does report the box.
  EXPECT_EQ(w.physics().overlapSphere(Vec3(1.3f, 0, 1.3f), 0.3f, found), 0);
  ASSERT_EQ(w.physics().overlapSphereBounds(Vec3(1.3f, 0, 1.3f), 0.3f, found), 1);
  EXPECT_EQ(found[0], &diamond);
  EXPECT_FALSE(w.physics().overlapsSphere(diamond, Vec3(1.3f, 0, 1.3f), 0.3f));
  EXPECT_TRUE(w.physics().overlapsSphere(diamond, Vec3(1.3f, 0, 1.3f), 0.9f));
  // The diamond's edge at z = 1.41 is 1.59 away and the ball's surface at z = 4.5 is 1.5 away, so
  // a radius of 1.6 just reaches both.
  ASSERT_EQ(w.physics().overlapSphere(Vec3(0, 0, 3), 1.6f, found), 2);
  EXPECT_EQ(w.physics().overlapSphere(Vec3(0, 0, 3), 1.6f, found, layerBit(3)), 0);
}

TEST(ColliderState, DisabledOrInactiveCollidersAreOutOfTheWorld) {
  PhysicsWorld w;
  auto& wall = w.box("wall", Vec3(0, 0, 0), Vec3(2, 2, 1));
  EXPECT_EQ(w.hitAlongZ(0, 0), "wall");
  // Switching the component or its object off and on shows in the very next query, with no frame
  // between; destroying the object is checked only after a frame.
  wall.setEnabled(false);
  EXPECT_EQ(w.hitAlongZ(0, 0), "");
  wall.setEnabled(true);
  EXPECT_EQ(w.hitAlongZ(0, 0), "wall");
  wall.object().setActive(false);
  EXPECT_EQ(w.hitAlongZ(0, 0), "");
  std::array<Collider*, 4> found{};
  EXPECT_EQ(w.physics().overlapSphere(Vec3(0.0f), 2.0f, found), 0);
  wall.object().setActive(true);
  EXPECT_EQ(w.hitAlongZ(0, 0), "wall");
  wall.object().destroy();
  w.frames();
  EXPECT_EQ(w.hitAlongZ(0, 0), "");
  EXPECT_EQ(w.physics().colliderCount(), 0);
}

TEST(ColliderState, FollowsItsObjectWhenMovedOrReparented) {
  PhysicsWorld w;
  auto& wall = w.box("wall", Vec3(0, 0, 0), Vec3(1, 1, 1));
  Object& parent = w.object("parent", Vec3(5, 0, 0));
  wall.object().transform().setPosition(Vec3(2, 0, 0));
  w.frames();
  EXPECT_EQ(w.hitAlongZ(0, 0), "");
  EXPECT_EQ(w.hitAlongZ(2, 0), "wall");

  wall.object().setParent(&parent, false);  // local (2, 0, 0) under the parent: (7, 0, 0)
  w.frames();
  EXPECT_EQ(w.hitAlongZ(2, 0), "");
  EXPECT_EQ(w.hitAlongZ(7, 0), "wall");

  // The local offset (2, 0, 0) follows the parent: (-5, 3, 0) + (2, 0, 0) = (-3, 3, 0).
  parent.transform().setPosition(Vec3(-5, 3, 0));
  w.frames();
  EXPECT_EQ(w.hitAlongZ(-3, 3), "wall");

  // Passing true keeps the world position, where false above kept the local one; the parent's
  // later move to x = 40 must then have no effect.
  wall.object().setParent(nullptr, true);
  parent.transform().setPosition(Vec3(40, 0, 0));
  w.frames();
  EXPECT_EQ(w.hitAlongZ(-3, 3), "wall") << "back at the root it stays where it was";
}

TEST(DebugView, DrawsCollidersAndRaysOnlyWhenWanted) {
  PhysicsWorld w;
  w.box("wall", Vec3(0, 0, 0), Vec3(2, 2, 1));
  auto& lines = w.world->system<DebugLines>();
  w.frames();
  w.hitAlongZ(0, 0);
  // Neither the frame nor the ray may leave a line while nobody wants them.
  EXPECT_TRUE(lines.lines().empty());
  lines.setWanted(true);
  w.hitAlongZ(0, 0);
  ASSERT_EQ(lines.lines().size(), 1u);
  // The drawn ray ends at the point it hit, the wall's front face, not at its full length of 100.
  EXPECT_NEAR(lines.lines()[0].to.z, 0.5f, 1e-3f);
  w.frames();
  // The ray cast before this frame is still among the lines; the frame adds the box edges to it.
  EXPECT_GE(lines.lines().size(), 13u) << "the ray and the box's twelve edges";
}

TEST(SceneFiles, CollidersAndBodiesReadTheirFields) {
  PhysicsWorld w;
  const std::string text = R"({"objects": [
    {"name": "crate", "position": [0, 0, 0], "components": [
      {"type": "BoxCollider", "fields": {"center": [0, 0, 0], "size": [2, 2, 2], "isTrigger": false}},
      {"type": "Rigidbody", "fields": {"mass": 3, "isKinematic": true, "useGravity": false}}]},
    {"name": "ball", "position": [0, 0, -5], "components": [
      {"type": "SphereCollider", "fields": {"radius": 0.25, "isTrigger": true}}]},
    {"name": "pill", "components": [
      {"type": "CapsuleCollider", "fields": {"radius": 0.3, "height": 1.8, "direction": 1, "center": [0, 0.9, 0]}}]},
    {"name": "ground", "components": [
      {"type": "MeshFilter", "fields": {"shape": "plane", "size": [10, 1, 10]}},
      {"type": "MeshCollider", "fields": {"isTrigger": false}}]}]})";
  std::string error;
  // A failed parse gives null and puts the reason in error, so the check has to come before
  // build(), which creates the objects in the world.
  auto file = SceneFile::parse(text, "Physics.json", w.registry, error);
  ASSERT_NE(file, nullptr) << error;
  file->build(*w.world);
  Object* crate = w.world->find("crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->getComponent<BoxCollider>()->size, Vec3(2.0f));
  EXPECT_EQ(crate->getComponent<Rigidbody>()->mass, 3.0f);
  EXPECT_TRUE(crate->getComponent<Collider>()->attachedRigidbody()->isKinematic);
  EXPECT_TRUE(w.world->find("ball")->getComponent<SphereCollider>()->isTrigger);
  w.frames();
  EXPECT_EQ(w.physics().colliderCount(), 4);
  RaycastHit hit;
  // At (3, 3) the ray passes clear of the crate, ball and pill, and the plane, 10 wide, reaches 5
  // to each side.
  ASSERT_TRUE(w.physics().raycast(Vec3(3, 5, 3), Vec3(0, -1, 0), 20.0f, hit));
  EXPECT_EQ(hit.object->name(), "ground");
}

TEST(NavigationGeometry, CollidersGiveWorldTriangles) {
  PhysicsWorld w;
  auto& box = w.box("box", Vec3(10, 0, 0), Vec3(2, 4, 6));
  std::vector<Vec3> positions;
  std::vector<std::uint32_t> indices;
  box.appendWorldTriangles(positions, indices);
  ASSERT_EQ(indices.size(), 36u);
  // Starting from reversed extremes lets the first position replace both; the result should be the
  // centre plus and minus half the size, such as 10 - 1 = 9 for the lowest x.
  Vec3 low(1e9f);
  Vec3 high(-1e9f);
  for (const Vec3& p : positions) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  EXPECT_EQ(low, Vec3(9, -2, -3));
  EXPECT_EQ(high, Vec3(11, 2, 3));
  // Every box face points outwards: its normal leads away from the centre.
  for (std::size_t i = 0; i < indices.size(); i += 3) {
    const Vec3 a = positions[indices[i]];
    // The cross product of two edges gives the side the winding faces. It is compared with the
    // line from the box centre to the middle of the triangle, so the centre (10, 0, 0) has to be
    // subtracted from these world positions.
    const Vec3 n = glm::cross(positions[indices[i + 1]] - a, positions[indices[i + 2]] - a);
    EXPECT_GT(glm::dot(n, (a + positions[indices[i + 1]] + positions[indices[i + 2]]) / 3.0f - Vec3(10, 0, 0)), 0.0f);
  }
}

}  // namespace
}  // namespace engine::testing
