/*
 * Checks that a Switch turns on one of two scene objects according to the game manager's mode.
 * Each row builds a fresh world, sets the mode and both objects' starting states, wires the
 * component and steps one frame. The states are read on both sides of that frame.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/core/GameManager.h"
#include "game/level/Switch.h"
#include "tests/game/GameTestSupport.h"

namespace game {
namespace {

TEST(Switch, HitModeSwitchesOnTheShootingSetAndAnyOtherModeTheStorySet) {
  struct Case {
    int mode;
    bool storyActiveBefore;
    bool shootingActiveBefore;
    bool storyAfter;
    bool shootingAfter;
  };
  // Modes 0 and 3 end as kStoryMode does, so only kHitMode leads to the shooting set.
  const Case cases[] = {
      {kHitMode, false, false, false, true},
      {kStoryMode, false, false, true, false},
      {0, false, false, true, false},
      {3, false, false, true, false},
      // It only switches on: a set the scene left active stays active.
      {kHitMode, true, false, true, true},
      {kStoryMode, false, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    testing::GameWorld game;
    game.world->createObject("GameManager").addComponent<GameManager>().GameMode = c.mode;
    engine::Object& story = game.world->createObject("Story Mode");
    engine::Object& shooting = game.world->createObject("Shooting");
    story.setActive(c.storyActiveBefore);
    shooting.setActive(c.shootingActiveBefore);
    auto& modeSwitch = game.world->createObject("Switch").addComponent<Switch>();
    // The pointers can be wired after addComponent because the switch does not act until the frame
    // below.
    modeSwitch.storyMode = &story;
    modeSwitch.shooting = &shooting;
    EXPECT_EQ(story.activeSelf(), c.storyActiveBefore) << "nothing happens before the first frame";

    game.frames(1);
    EXPECT_EQ(story.activeSelf(), c.storyAfter);
    EXPECT_EQ(shooting.activeSelf(), c.shootingAfter);
  }
}

}  // namespace
}  // namespace game
