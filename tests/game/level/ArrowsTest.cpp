/*
 * Checks the two behaviours of the guide arrows: turning towards the level's current object, and
 * bobbing up and down. The first is tried in the real level scene, where nextObject() stands in
 * for a grab and a frame must run before the arrow's direction is read. The bob is tried on a bare
 * object and compared with the curve worked out from game time.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/core/Scenes.h"
#include "game/core/GameManager.h"
#include "game/core/SceneNames.h"
#include "game/level/ArrowMomentScript.h"
#include "game/level/DirectionArrow.h"
#include "game/level/GamePlayManager.h"
#include "tests/game/GameTestSupport.h"

namespace game {
namespace {

using engine::Object;
using engine::Ref;
using testing::GameWorld;

struct ArrowCase {
  int level;
  // Which of the level's Objects the arrow faces after 0, 1, 2, ... grabs.
  std::vector<int> targets;
};

// Level 2 has three objects, level 5 four; level 3 (three objects) never moves on.
TEST(DirectionArrow, FollowsTheLevelsObjectsInOrderExceptOnLevelThree) {
  const ArrowCase cases[] = {
      {2, {0, 1, 2, 2, 2}},
      {5, {0, 1, 2, 3, 3}},
      {3, {0, 0, 0, 0}},
  };
  for (const ArrowCase& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    GameWorld game(testing::realScenes());
    // The mode and level are chosen before the load, so that the scene comes up as that level.
    game.playAs(kStoryMode, c.level);
    ASSERT_TRUE(game.world->scenes().load(scenes::kGameplay));
    game.frames(1);
    DirectionArrow& arrow = *DirectionArrow::Instance;
    const auto& objects = GamePlayManager::instance->MyLevelSetting[static_cast<std::size_t>(c.level - 1)].Objects;
    EXPECT_EQ(arrow.totalObjects, static_cast<int>(objects.size()));

    for (std::size_t grabs = 0; grabs < c.targets.size(); ++grabs) {
      SCOPED_TRACE(std::to_string(grabs) + " grabs");
      // The first pass checks the arrow before any grab, so index 0 of targets is the state at the
      // start.
      if (grabs > 0) arrow.nextObject();
      game.frames(1);
      ASSERT_TRUE(arrow.target);
      EXPECT_EQ(arrow.target.get(), objects[static_cast<std::size_t>(c.targets[grabs])].get());
      const engine::Vec3 toTarget = arrow.target->transform().position() - arrow.transform().position();
      // A dot product above 0.999 means less than about 2.6 degrees off.
      EXPECT_GT(glm::dot(arrow.transform().forward(), glm::normalize(toTarget)), 0.999f) << "faces its target";
    }
  }
}

TEST(DirectionArrow, TheFirstArrowStaysRegistered) {
  GameWorld game;
  DirectionArrow& first = game.world->createObject("Arrow").addComponent<DirectionArrow>();
  game.world->createObject("Arrow 2").addComponent<DirectionArrow>();
  EXPECT_EQ(DirectionArrow::Instance.get(), &first);
}

// The bob: from the height it had when first shown, 3 units up and back every 1.2 s.
TEST(ArrowMomentScript, BobsThreeUnitsAboveItsStartingHeightKeepingXAndZ) {
  GameWorld game;
  Object& arrow = game.world->createObject("Guide Arrow");
  arrow.transform().setPosition({1.0f, 4.0f, -2.0f});
  // Kept hidden so that the starting height is read when the arrow is shown, not when the
  // component is added.
  arrow.setActive(false);
  auto& bob = arrow.addComponent<ArrowMomentScript>();
  game.seconds(0.5);  // shown later, at a height of 4 whatever the game time
  arrow.setActive(true);
  game.frames(1);
  EXPECT_FLOAT_EQ(bob.min, 4.0f);
  EXPECT_FLOAT_EQ(bob.max, 7.0f);

  for (double until : {0.8, 1.1, 1.45, 2.0, 3.3}) {
    // seconds() takes a duration, so the time already passed is subtracted.
    game.seconds(until - game.world->time().time());
    const auto t = static_cast<float>(game.world->time().time());
    const engine::Vec3 at = arrow.transform().position();
    // The phase follows game time, not the time since the arrow was shown. At 0.8 s, 0.8 * 5 = 4
    // folds back from 3 to 2, so the height is 6; at 1.1 s, 5.5 folds to 0.5, giving 4.5.
    EXPECT_NEAR(at.y, 4.0f + engine::pingPong(t * 5.0f, 3.0f), 1e-3f) << "at " << t << " s";
    EXPECT_FLOAT_EQ(at.x, 1.0f);
    EXPECT_FLOAT_EQ(at.z, -2.0f);
    EXPECT_GE(at.y, 4.0f - 1e-4f);
    EXPECT_LE(at.y, 7.0f + 1e-4f);
  }
}

}  // namespace
}  // namespace game
