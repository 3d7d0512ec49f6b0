/*
 * Builds navigation meshes from hand-placed boxes, a JSON document and scene files, then checks
 * them by asking for paths and nearby points. The hand-built floor and the level loaded in the
 * background go through the same path check, so both have to hold the same wall. Failed builds
 * must leave no mesh and an explanation, in the error string or in the captured log. The scene
 * tests never call a build themselves: loading a scene has to bring its mesh or take the former
 * one away.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "NavTestSupport.h"
#include "engine/core/Scenes.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavSceneGeometry.h"

namespace engine::testing {
namespace {

SceneList walledScenes() {
  return SceneList::fromEntries({{"Level", navFixture("Level.json")}, {"Empty", navFixture("Empty.json")}});
}

// The way past the wall of walledFloor() goes round its end at x = 3.
void expectPathRoundTheWall(NavMesh& nav) {
  std::vector<Vec3> corners;
  ASSERT_TRUE(nav.findPath(Vec3{0.0f, 0.0f, -3.0f}, Vec3{0.0f, 0.0f, 3.0f}, corners));
  ASSERT_GE(corners.size(), 3u);
  EXPECT_NEAR(corners.back().x, 0.0f, 0.1f);
  EXPECT_NEAR(corners.back().z, 3.0f, 0.1f);
  bool passesTheEnd = false;
  // One corner beyond x = 3 is enough to show on which side the path turns; the wall's other end
  // is at x = -7.
  for (const Vec3& corner : corners) passesTheEnd = passesTheEnd || corner.x > 3.0f;
  EXPECT_TRUE(passesTheEnd);
  const float length = NavMesh::pathLength(corners);
  // A line bent exactly at (3, 0) measures 2 * sqrt(18), about 8.49, so the lower bound also asks
  // for some clearance from the wall. Going round the end at x = -7 would take more than 15 and
  // break the upper bound.
  EXPECT_GT(length, 8.5f);  // 6 m straight through the wall, 9.1 m round its near end
  EXPECT_LT(length, 10.0f);
}

TEST(NavMeshBuild, ThePathGoesRoundAWall) {
  NavWorld nav;
  nav.walledFloor();
  expectPathRoundTheWall(nav.nav());
  // The wall's top is no floor: nothing walkable stands 2 m up there.
  Vec3 onMesh{0.0f};
  // The reach of 0.5 around y = 2 takes in the wall's top but not the floor at y = 0, so a hit
  // here could only come from the top.
  ASSERT_TRUE(nav.nav().samplePosition(Vec3{-2.0f, 2.0f, 0.0f}, Vec3{0.3f, 0.5f, 0.3f}, onMesh) == false);
  ASSERT_TRUE(nav.nav().samplePosition(Vec3{0.0f, 0.5f, -5.0f}, Vec3{0.5f, 1.0f, 0.5f}, onMesh));
  EXPECT_NEAR(onMesh.y, 0.0f, 0.2f);
}

TEST(NavMeshBuild, GeometryWithoutFloorGivesNoMeshAndSaysWhy) {
  struct Case {
    const char* name;
    NavGeometry geometry;
  };
  NavGeometry wallOnly;
  wallOnly.addBox(Mat4(1.0f), Vec3{0.0f}, Vec3{0.2f, 3.0f, 10.0f});  // no top wide enough to stand on
  NavGeometry broken;
  // Zero times NaN is NaN too, so every element of the matrix is non-finite, not just its
  // diagonal.
  broken.addBox(Mat4(1.0f) * std::numeric_limits<float>::quiet_NaN(), Vec3{0.0f}, Vec3{10.0f});
  std::vector<Case> cases;
  cases.push_back({"empty", NavGeometry{}});
  cases.push_back({"a thin wall", wallOnly});
  cases.push_back({"non-finite transform", broken});
  for (const Case& c : cases) {
    // Declared inside the loop so that text left by one case cannot satisfy the check of the next.
    std::string error;
    EXPECT_EQ(NavMeshData::build(c.geometry, NavBuildSettings{}, error), nullptr) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
  NavWorld nav;
  EXPECT_FALSE(nav.nav().build(NavGeometry{}));
  EXPECT_EQ(nav.capture->count("nav", "no static geometry to build a navigation mesh from"), 1);
}

TEST(NavMeshBuild, SceneGeometryTakesStaticSolidCollidersOnly) {
  const nlohmann::json document = nlohmann::json::parse(R"({ "objects": [
      { "name": "Floor", "components": [ { "type": "BoxCollider" } ] },
      { "name": "Body", "components": [ { "type": "BoxCollider" }, { "type": "Rigidbody" } ],
        "children": [ { "name": "Part", "components": [ { "type": "SphereCollider" } ] } ] },
      { "name": "Trigger", "components": [ { "type": "BoxCollider", "fields": { "isTrigger": true } } ] },
      { "name": "Switched off", "components": [ { "type": "BoxCollider", "enabled": false } ] },
      { "name": "Player", "tag": "Player", "components": [ { "type": "CapsuleCollider" } ] },
      { "name": "Zombie", "layer": 13, "components": [ { "type": "CapsuleCollider" } ] },
      { "name": "Ally", "components": [ { "type": "NavMeshAgent" }, { "type": "CapsuleCollider" } ] },
      { "name": "Inactive", "active": false, "components": [ { "type": "SphereCollider" } ] },
      { "name": "Plane", "components": [ { "type": "MeshFilter", "fields": { "shape": "plane", "size": [4, 0, 4] } },
                                         { "type": "MeshCollider" } ] }
  ] })");
  const NavGeometry geometry = collectStaticGeometry(SceneValue(&document));
  // The expected total is one box, one sphere and the plane's two triangles. Counting the
  // reference sphere through addSphere() keeps the test independent of how finely a sphere is
  // divided.
  NavGeometry expected;
  expected.addBox(Mat4(1.0f), Vec3{0.0f}, Vec3{1.0f});
  expected.addSphere(Mat4(1.0f), Vec3{0.0f}, 0.5f);
  const int planeTriangles = 2;
  EXPECT_EQ(geometry.triangleCount(), expected.triangleCount() + planeTriangles);
}

TEST(NavMeshBuild, ASceneLoadedInTheBackgroundBringsItsMesh) {
  NavWorld nav(walledScenes());
  std::shared_ptr<SceneLoad> load = nav.world->scenes().loadInBackground("Level");
  ASSERT_NE(load, nullptr);
  // Each round steps a frame and sleeps for at least a millisecond, so a load that never ends
  // fails the test after some seconds instead of hanging it.
  for (int i = 0; i < 5000 && !load->isDone(); ++i) {
    nav.frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(load->isDone()) << nav.capture->text();
  ASSERT_TRUE(nav.nav().hasMesh()) << nav.capture->text();
  expectPathRoundTheWall(nav.nav());
  // A body or a trigger is no obstacle; switched-off scenery still is.
  std::vector<Vec3> corners;
  // The first two pairs lie 4 m apart and their paths must stay about that long, so nothing is in
  // the way; the third must be longer than 4.3 m, which only a detour gives.
  ASSERT_TRUE(nav.nav().findPath(Vec3{4.0f, 0.0f, -6.0f}, Vec3{8.0f, 0.0f, -6.0f}, corners));
  EXPECT_NEAR(NavMesh::pathLength(corners), 4.0f, 0.2f);
  ASSERT_TRUE(nav.nav().findPath(Vec3{-8.0f, 0.0f, -6.0f}, Vec3{-4.0f, 0.0f, -6.0f}, corners));
  EXPECT_NEAR(NavMesh::pathLength(corners), 4.0f, 0.2f);
  ASSERT_TRUE(nav.nav().findPath(Vec3{4.0f, 0.0f, 6.0f}, Vec3{8.0f, 0.0f, 6.0f}, corners));
  EXPECT_GT(NavMesh::pathLength(corners), 4.3f);
  // The scene's agent stands on the new mesh at once.
  Object* walker = nav.world->find("Walker");
  ASSERT_NE(walker, nullptr);
  auto* agent = walker->getComponent<NavMeshAgent>();
  EXPECT_TRUE(agent->setDestination(Vec3{3.5f, 0.0f, 4.0f}));
  nav.seconds(8.0f);
  EXPECT_LE(flatDistance(walker->transform().position(), Vec3{3.5f, 0.0f, 4.0f}), 0.6f);
}

TEST(NavMeshBuild, ASceneWithoutSceneryTakesTheMeshAway) {
  NavWorld nav(walledScenes());
  // The mesh has to be there first, or its absence after the second load would prove nothing.
  ASSERT_TRUE(nav.world->scenes().load("Level"));
  ASSERT_TRUE(nav.nav().hasMesh());
  ASSERT_TRUE(nav.world->scenes().load("Empty"));
  EXPECT_FALSE(nav.nav().hasMesh());
  std::vector<Vec3> corners;
  EXPECT_FALSE(nav.nav().findPath(Vec3{0.0f}, Vec3{1.0f}, corners));
}

}  // namespace
}  // namespace engine::testing
