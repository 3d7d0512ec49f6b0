#include <gtest/gtest.h>

#include "engine/render/Decals.h"
#include "game/actors/BloodSpatter.h"
#include "tests/game/kit/KitTestSupport.h"

namespace game {
namespace {

// A zombie (a box on the enemy layer) standing 3 m ahead on the floor, shot in the chest
// from the player's side; a wall 2 m behind it or none.
TEST(BloodSpatter, AShotLeavesASpatterOnTheWallBehindAndAPoolUnderTheWound) {
  struct Case {
    bool wall;
    std::size_t marks;
  };
  for (const Case c : {Case{true, 2}, Case{false, 1}}) {
    testing::KitWorld kit(engine::SceneList::fromEntries({}), false);
    engine::Object& floor = kit.box({0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f}, "Floor");
    engine::Object& zombie = kit.box({0.0f, 0.9f, -3.0f}, {0.6f, 1.8f, 0.6f}, "Zombie");
    zombie.setLayer(engine::layers::kEnemy);
    engine::Object* wall = c.wall ? &kit.box({0.0f, 1.5f, -5.5f}, {6.0f, 3.0f, 1.0f}, "Wall") : nullptr;
    kit.frames(1);

    BloodSpatter::spill(*kit.world, {0.0f, 1.3f, -2.7f}, {0.0f, 0.0f, -2.0f});

    const auto marks = kit.world->system<engine::Decals>().inOrder();
    ASSERT_EQ(marks.size(), c.marks) << (c.wall ? "with a wall" : "in the open");
    const engine::Decals::Decal& pool = *marks.back();
    EXPECT_EQ(pool.on.get(), &floor) << "past the zombie's own body, onto the ground";
    EXPECT_NEAR(pool.position.y, 0.0f, 1e-3f);
    EXPECT_GT(pool.normal.y, 0.99f);
    if (c.wall) {
      const engine::Decals::Decal& spatter = *marks.front();
      EXPECT_EQ(spatter.on.get(), wall);
      EXPECT_NEAR(spatter.position.z, -5.0f, 1e-3f);
      EXPECT_GT(spatter.normal.z, 0.99f) << "facing back towards the shooter";
    }
  }
}

}  // namespace
}  // namespace game
