// A level scene keeps every level's square; the mesh covers the ones where the characters
// stand once the level is set up.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/nav/NavIslands.h"
#include "tests/engine/nav/NavTestSupport.h"

namespace engine::testing {
namespace {

// A box's triangles as a piece: 8 corners, 12 triangles.
void addBox(NavIslands& islands, Vec3 center, Vec3 size) {
  NavGeometry box;
  box.addBox(Mat4(1.0f), center, size);
  std::vector<Vec3> positions;
  for (int vertex = 0; vertex < box.vertexCount(); ++vertex) {
    positions.push_back(Vec3{box.vertices()[vertex * 3], box.vertices()[vertex * 3 + 1], box.vertices()[vertex * 3 + 2]});
  }
  std::vector<std::uint32_t> indices;
  for (const int index : box.triangles()) indices.push_back(static_cast<std::uint32_t>(index));
  islands.addPiece(positions, indices);
}

TEST(NavIslands, PiecesThatTouchMakeOneIslandAndOnlyTheAnchoredOnesAreKept) {
  NavIslands islands;
  // Two squares 100 m apart, each a floor with a crate on it and a wall at its edge; a
  // lamp post 0.3 m off the second square's floor still belongs to it.
  for (const float x : {0.0f, 100.0f}) {
    addBox(islands, Vec3{x, -0.25f, 0.0f}, Vec3{20.0f, 0.5f, 20.0f});
    addBox(islands, Vec3{x + 3.0f, 0.5f, 3.0f}, Vec3{1.0f, 1.0f, 1.0f});
    addBox(islands, Vec3{x, 1.0f, 10.2f}, Vec3{20.0f, 2.0f, 0.4f});
  }
  addBox(islands, Vec3{111.0f, 1.0f, 0.0f}, Vec3{1.0f, 2.0f, 1.0f});
  ASSERT_EQ(islands.pieceCount(), 7);
  EXPECT_EQ(islands.islandCount(), 2);
  constexpr int kBoxTriangles = 12;

  struct Case {
    std::string what;
    std::vector<Vec3> anchors;
    int triangles;
  };
  const std::vector<Case> cases = {
      {"the player on the first square", {Vec3{2.0f, 1.0f, -4.0f}}, 3 * kBoxTriangles},
      {"the player on the second, by its lamp post", {Vec3{110.0f, 1.0f, 0.0f}}, 4 * kBoxTriangles},
      {"a character on each", {Vec3{0.0f, 0.0f, 0.0f}, Vec3{100.0f, 0.0f, 0.0f}}, 7 * kBoxTriangles},
      {"nobody: everything", {}, 7 * kBoxTriangles},
      {"only someone far from both: everything", {Vec3{50.0f, 0.0f, 0.0f}}, 7 * kBoxTriangles},
      {"high above the first square: not on it", {Vec3{0.0f, 40.0f, 0.0f}, Vec3{100.0f, 1.0f, 0.0f}}, 4 * kBoxTriangles},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(islands.anchored(c.anchors).triangleCount(), c.triangles) << c.what;
  }
}

TEST(NavIslands, ALevelSetUpInItsFirstFrameGetsTheMeshOfTheSquareItsPlayerStandsOn) {
  NavWorld nav;
  for (const float x : {0.0f, 100.0f}) {
    nav.box("Floor", Vec3{x, -0.25f, 0.0f}, Vec3{20.0f, 0.5f, 20.0f});
    nav.box("Wall", Vec3{x - 2.0f, 1.0f, 0.0f}, Vec3{10.0f, 2.0f, 0.4f});
  }
  // The player's file position is on the first square; set-up moves it to the second.
  Object& player = nav.world->createObject("FPS Player");
  player.setTag("Player");
  player.transform().setPosition(Vec3{0.0f, 1.0f, 5.0f});
  nav.nav().buildAfterSetUp("Level");
  EXPECT_EQ(nav.capture->lines().size(), 0u) << "nothing is built before the level is set up";
  player.transform().setPosition(Vec3{104.0f, 1.0f, -5.0f});
  nav.frames(1);
  ASSERT_TRUE(nav.nav().hasMesh()) << nav.capture->text();
  EXPECT_TRUE(nav.capture->contains("nav", "Level: navigation mesh of")) << nav.capture->text();
  Vec3 onMesh{0.0f};
  EXPECT_TRUE(nav.nav().samplePosition(Vec3{104.0f, 0.0f, -5.0f}, NavMesh::kPlacementReach, onMesh));
  EXPECT_FALSE(nav.nav().samplePosition(Vec3{4.0f, 0.0f, -5.0f}, NavMesh::kPlacementReach, onMesh));
  // The way round the second square's wall, as on a mesh of that square alone.
  std::vector<Vec3> corners;
  ASSERT_TRUE(nav.nav().findPath(Vec3{98.0f, 0.0f, -4.0f}, Vec3{98.0f, 0.0f, 4.0f}, corners));
  EXPECT_GT(NavMesh::pathLength(corners), 8.0f);

  // An agent asking for its way before the first frame builds the mesh there and then.
  nav.nav().buildAfterSetUp("Level");
  NavMeshAgent& agent = nav.agent(Vec3{4.0f, 0.0f, -5.0f});
  player.setActive(false);
  EXPECT_TRUE(agent.setDestination(Vec3{4.0f, 0.0f, 5.0f}));
  EXPECT_TRUE(nav.nav().samplePosition(Vec3{4.0f, 0.0f, -5.0f}, NavMesh::kPlacementReach, onMesh));
  EXPECT_FALSE(nav.nav().samplePosition(Vec3{104.0f, 0.0f, -5.0f}, NavMesh::kPlacementReach, onMesh));
}

}  // namespace
}  // namespace engine::testing
