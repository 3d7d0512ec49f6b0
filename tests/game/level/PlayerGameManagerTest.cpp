/*
 * Plays story levels on the small level and checks how PlayerGameManager turns grabs, volumes,
 * button presses and zombie deaths into a win. Grabs lower a count; depending on the level, the
 * last one wins by itself or only readies a button or a fight. A win is scheduled first and falls
 * due seconds later, when the completed event, the stored progress and the advertisement follow.
 * The tests therefore act, run game time to either side of the delay and read counters, log lines
 * and shown objects. Where a test needs teaser mode or an initial stored level, it sets them
 * before begin().
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/actors/ZombieHandlerScript.h"
#include "game/core/GameManager.h"
#include "game/level/DirectionArrow.h"
#include "game/level/GamePlayManager.h"
#include "game/level/LevelSetting.h"
#include "game/level/PlayerGameManager.h"
#include "game/level/UiManager.h"
#include "tests/game/level/ObjectivesTestSupport.h"

namespace game {
namespace {

using testing::ObjectivesLevel;

// One way to win one level. The callback must end with the deciding action and run no time after
// it, because the delay is measured from the moment it returns.
struct CompletionCase {
  std::string name;
  int level;
  // What the player does; the level completes `delay` seconds after the last of it.
  std::function<void(ObjectivesLevel&)> play;
  double delay;
};

// Combines the finish volume, which wins every level, with each level's own rule: a button press
// on 1 and 5, the last object on 2 to 4, the fight from 6 up. The level is a separate field, so
// one callback can serve a whole range.
std::vector<CompletionCase> completionCases() {
  std::vector<CompletionCase> cases;
  for (int level = 1; level <= testing::kStoryLevelCount; ++level) {
    cases.push_back({"finish volume", level, [](ObjectivesLevel& l) { l.enter("Finish Volume"); }, 2.0});
  }
  cases.push_back({"open button after a grab", 1,
                   [](ObjectivesLevel& l) {
                     l.grab("Item 2");
                     l.enter("Door Volume");
                     // A failed ASSERT leaves only this callback, so the calling test goes on and
                     // fails again on its own checks.
                     ASSERT_TRUE(l.shown("Canvas/Open Button"));
                     l.press("Canvas/Open Button");
                   },
                   3.0});
  for (int level : {2, 3, 4}) {
    cases.push_back({"last object", level, [](ObjectivesLevel& l) { l.grabAll(); }, 2.0});
  }
  cases.push_back({"item button after the last object", 5,
                   [](ObjectivesLevel& l) {
                     l.grabAll();
                     l.press("Canvas/Item Button");
                     EXPECT_FALSE(l.shown("Truck"));
                     EXPECT_TRUE(l.shown("Truck Repaired"));
                     EXPECT_FALSE(l.shown("Canvas/Item Button"));
                     EXPECT_EQ(testing::effectsSounding(*l.game.world), std::vector<std::string>{"grab"});
                   },
                   3.0});
  for (int level = 6; level <= testing::kStoryLevelCount; ++level) {
    cases.push_back({"the story zombie's death after the last object", level,
                     [](ObjectivesLevel& l) {
                       l.grabAll();
                       l.shoot("Story Zombie");
                     },
                     5.0});
  }
  // Shot before its fight, the story zombie dies, and the last object wins the fight already won.
  cases.push_back({"the last object after the story zombie's death", 8,
                   [](ObjectivesLevel& l) {
                     l.grab("Item 1");
                     l.shoot("Story Zombie");
                     EXPECT_FALSE(l.object("Story Zombie").getComponent<ZombieHandlerScript>()->enabled());
                     l.grab("Item 2");
                     // Longer than the 5 s delay, so a win scheduled by the death alone would show
                     // here. The delay then counts from Item 3, not from the shot.
                     l.run(6.0);
                     ASSERT_EQ(l.completions, 0) << "no win before the last object";
                     l.grab("Item 3");
                     EXPECT_TRUE(l.shown("Canvas/Fire Button"));
                   },
                   5.0});
  return cases;
}

// Every way a story level is won, played on the small level: nothing before the rule's
// delay, then the game stops under the complete screen and the next level opens.
TEST(PlayerGameManager, EachCompletionRuleEndsTheLevelAfterItsDelay) {
  for (const CompletionCase& c : completionCases()) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", " + c.name);
    ObjectivesLevel level(c.level);
    level.begin();
    level.run(0.5);
    c.play(level);

    // Brackets the delay by a tenth of a second: for 2.0 s the checks fall at 1.9 s, when nothing
    // may have happened, and at 2.1 s, when all of it must have.
    level.run(c.delay - 0.1);
    EXPECT_EQ(level.completions, 0);
    EXPECT_EQ(level.timeScale(), 1.0f);
    EXPECT_FALSE(level.shown("Canvas/Level Complete"));
    EXPECT_FALSE(level.hasUnlockLevel());

    EXPECT_EQ(level.ads.videoShows(), 0);

    level.run(0.2);
    EXPECT_EQ(level.completions, 1);
    EXPECT_TRUE(level.showsCompleted());
    EXPECT_EQ(level.unlockLevel(), c.level + 1);
    EXPECT_EQ(level.ads.videoShows(), 1);
    EXPECT_EQ(level.failures, 0);
  }
}

// What must not end a level: the rules' near misses.
TEST(PlayerGameManager, NearMissesCompleteNothing) {
  // The play step runs first, then 6 s of game time, then check, so check sees the state after a
  // delayed win would have landed.
  struct Case {
    std::string name;
    int level;
    std::function<void(ObjectivesLevel&)> play;
    std::function<void(ObjectivesLevel&)> check;
  };
  const Case cases[] = {
      {"level 1: the openable volume without a grab", 1,
       [](ObjectivesLevel& l) { l.enter("Door Volume"); },
       [](ObjectivesLevel& l) { EXPECT_FALSE(l.shown("Canvas/Open Button")); }},
      {"level 2: a grab never shows the open button", 2,
       [](ObjectivesLevel& l) {
         l.grab("Item 1");
         l.enter("Door Volume");
       },
       [](ObjectivesLevel& l) {
         EXPECT_FALSE(l.player().grabed);
         EXPECT_FALSE(l.shown("Canvas/Open Button"));
         EXPECT_FALSE(l.player().OpenAbleObject);
       }},
      {"level 1: grabbing every object completes nothing by itself", 1,
       [](ObjectivesLevel& l) { l.grabAll(); },
       [](ObjectivesLevel& l) {
         // On level 1 a grab sets grabed, which readies the open button; the win waits for that
         // button or the finish volume, though the arrow still goes with the last object.
         EXPECT_TRUE(l.player().grabed);
         EXPECT_FALSE(l.player().levelCompleteCheck);
         EXPECT_FALSE(l.shown("FPS Player/Direction Arrow"));
       }},
      {"level 1: the open button pressed without a grab only hides itself", 1,
       [](ObjectivesLevel& l) {
         // Shown by hand, since without a grab the door volume would not show it.
         l.object("Canvas/Open Button").setActive(true);
         l.press("Canvas/Open Button");
       },
       [](ObjectivesLevel& l) {
         EXPECT_FALSE(l.shown("Canvas/Open Button"));
         EXPECT_EQ(l.game.capture->count("game", "door open"), 0);
         EXPECT_NEAR(l.object("Main Door/Left Wing").transform().eulerAngles().y, 0.0f, 1e-3f);
         EXPECT_TRUE(testing::effectsSounding(*l.game.world).empty());
       }},
      {"level 5: the item button before the last object", 5,
       [](ObjectivesLevel& l) {
         l.grab("Item 1");
         l.grab("Item 2");
         l.press("Canvas/Item Button");
       },
       [](ObjectivesLevel& l) {
         EXPECT_FALSE(l.shown("Canvas/Item Button")) << "the press hides its object in any case";
         EXPECT_TRUE(l.shown("Truck"));
         EXPECT_FALSE(l.shown("Truck Repaired"));
       }},
      {"level 5: the last object readies the item button and no more", 5,
       [](ObjectivesLevel& l) { l.grabAll(); },
       [](ObjectivesLevel& l) {
         // The last object sets grabed here, but the win still hangs on the press.
         EXPECT_TRUE(l.player().grabed);
         EXPECT_FALSE(l.player().levelCompleteCheck);
         EXPECT_TRUE(l.shown("Canvas/Item Button"));
       }},
      {"level 7: a walker's death before the last object", 7,
       [](ObjectivesLevel& l) {
         l.grab("Item 1");
         // Two objects are still left, so this death comes before the fight; neither it nor the
         // later grabs may pass for the story zombie's death.
         l.shoot("Walker");
         l.grab("Item 2");
         l.grab("Item 3");
       },
       [](ObjectivesLevel& l) {
         EXPECT_FALSE(l.object("Walker").getComponent<ZombieHandlerScript>()->enabled()) << "it dies all the same";
         EXPECT_TRUE(l.object("Story Zombie").getComponent<ZombieHandlerScript>()->enabled());
         EXPECT_TRUE(l.shown("Canvas/Fire Button"));
       }},
      {"level 7: a walker's death in the fight", 7,
       [](ObjectivesLevel& l) {
         l.grabAll();
         l.shoot("Walker");
       },
       [](ObjectivesLevel& l) {
         EXPECT_FALSE(l.object("Walker").getComponent<ZombieHandlerScript>()->enabled());
         EXPECT_FALSE(l.player().levelCompleteCheck);
       }},
  };
  // Two of the three objects leave the fire button hidden and the third shows it, but without the
  // story zombie's death no win may follow.
  for (int fightLevel = 6; fightLevel <= testing::kStoryLevelCount; ++fightLevel) {
    SCOPED_TRACE("level " + std::to_string(fightLevel) + ": the last object shows the fire button");
    ObjectivesLevel level(fightLevel);
    level.begin();
    level.grab("Item 1");
    level.grab("Item 2");
    EXPECT_FALSE(level.shown("Canvas/Fire Button"));
    level.grab("Item 3");
    EXPECT_TRUE(level.shown("Canvas/Fire Button"));
    EXPECT_FALSE(level.player().levelCompleteCheck);
    level.run(6.0);
    EXPECT_EQ(level.completions, 0);
    EXPECT_EQ(level.timeScale(), 1.0f);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ObjectivesLevel level(c.level);
    level.begin();
    c.play(level);
    // Outlasts the longest delay in the completion table, 5 s, so a win scheduled by mistake would
    // have arrived.
    level.run(6.0);
    c.check(level);
    EXPECT_EQ(level.completions, 0);
    EXPECT_EQ(level.timeScale(), 1.0f);
    EXPECT_FALSE(level.hasUnlockLevel());
  }
}

TEST(PlayerGameManager, LevelOneOpenButtonFollowsThePlayerInAndOutOfTheOpenableVolume) {
  ObjectivesLevel level(1);
  level.begin();
  level.grab("Item 1");
  EXPECT_TRUE(level.player().grabed);

  level.enter("Door Volume");
  EXPECT_TRUE(level.shown("Canvas/Open Button"));
  // The volume is held only while the player is inside; leaving clears it together with the
  // button.
  EXPECT_EQ(level.player().OpenAbleObject.get(), &level.object("Door Volume"));
  level.leave("Door Volume");
  EXPECT_FALSE(level.shown("Canvas/Open Button"));
  EXPECT_FALSE(level.player().OpenAbleObject);
  level.leave("Finish Volume");  // other volumes are none of its business
  EXPECT_FALSE(level.shown("Canvas/Open Button"));

  level.enter("Door Volume");
  level.press("Canvas/Open Button");
  EXPECT_FALSE(level.shown("Canvas/Open Button"));
  EXPECT_EQ(level.game.capture->count("game", "door open"), 1);
  // Logged at the press itself, although the completion on this path comes 3 s later.
  EXPECT_EQ(level.game.capture->count("game", "LEVEL UP"), 1);
  EXPECT_EQ(testing::effectsSounding(*level.game.world), std::vector<std::string>{"openDoor"});
  level.run(1.6);
  EXPECT_NEAR(level.object("Main Door/Left Wing").transform().eulerAngles().y, 90.0f, 1e-2f);
  EXPECT_NEAR(level.object("Main Door/Right Wing").transform().eulerAngles().y, -90.0f, 1e-2f);
}

// The count, the arrow and the log lines of each grab, on level 3 (whose arrow never
// moves on) and past the end of the count.
TEST(PlayerGameManager, GrabsCountDownMoveTheArrowOnAndHideItAtTheEnd) {
  ObjectivesLevel level(3);
  level.begin();
  PlayerGameManager& player = level.player();
  EXPECT_EQ(player.objectstoGrab, 3);
  EXPECT_EQ(level.game.capture->count("game", "TOtal objects to grab3"), 1) << level.game.capture->text();

  // Item 1, the arrow's first target, is left for last, so the target can be seen to stay while
  // currentObjectNumber rises to 2.
  level.grab("Item 2");
  level.grab("Item 3");
  EXPECT_EQ(DirectionArrow::Instance->currentObjectNumber, 2);
  EXPECT_EQ(DirectionArrow::Instance->target.get(), &level.object("Item 1")) << "level 3 keeps the first";
  EXPECT_TRUE(level.shown("FPS Player/Direction Arrow"));
  EXPECT_FALSE(player.levelCompleteCheck);
  level.game.frames(1);
  EXPECT_EQ(level.game.world->findByPath("Item 2"), nullptr) << "a grabbed object is destroyed";

  level.grab("Item 1");
  EXPECT_EQ(player.objectstoGrab, 0);
  EXPECT_EQ(DirectionArrow::Instance->currentObjectNumber, 2) << "the last grab hides the arrow instead";
  EXPECT_FALSE(level.shown("FPS Player/Direction Arrow"));
  EXPECT_TRUE(player.levelCompleteCheck);
  EXPECT_EQ(level.game.capture->count("game", "LEVEL UP"), 1);

  // One more (the kit reporting a use of something else that counts): the count goes below
  // zero and nothing else happens.
  engine::Object& extra = level.game.world->createObject("Stray Usable");
  // The extra object takes the count from 0 to -1; the null one leaves it there but still logs,
  // which is why the line for -1 is expected twice below and the others once.
  player.GrabButtonPressed(&extra);
  player.GrabButtonPressed(nullptr);
  EXPECT_EQ(player.objectstoGrab, -1);
  EXPECT_EQ(level.game.capture->count("game", "LEVEL UP"), 1);
  for (const char* line : {"objects to grab remaining2", "objects to grab remaining1", "objects to grab remaining0"}) {
    EXPECT_EQ(level.game.capture->count("game", line), 1) << line;
  }
  EXPECT_EQ(level.game.capture->count("game", "objects to grab remaining-1"), 2);
  // Long enough for the 2 s win of the last real grab; the two extra calls must not have scheduled
  // another.
  level.run(2.1);
  EXPECT_EQ(level.completions, 1);
}

// The kit reports a use of nothing as a grab of none: the arrow still moves on, but nothing
// is counted or destroyed, and on level 1 the open button is not readied.
TEST(PlayerGameManager, AGrabOfNothingMovesTheArrowOnAndCountsNothing) {
  ObjectivesLevel level(1);
  level.begin();
  // Moves the target on to Item 2, while the count stays at 3 and is still logged.
  level.player().GrabButtonPressed(nullptr);
  EXPECT_EQ(level.player().objectstoGrab, 3);
  EXPECT_FALSE(level.player().grabed);
  EXPECT_EQ(DirectionArrow::Instance->currentObjectNumber, 1);
  EXPECT_EQ(DirectionArrow::Instance->target.get(), &level.object("Item 2"));
  EXPECT_TRUE(level.shown("FPS Player/Direction Arrow"));
  EXPECT_EQ(level.game.capture->count("game", "objects to grab remaining3"), 1);
  level.game.frames(1);
  for (const char* item : {"Item 1", "Item 2", "Item 3"}) EXPECT_NE(level.game.world->findByPath(item), nullptr);
  // Entering the volume shows that level 1 takes this as no grab: a real one would bring up the
  // button.
  level.enter("Door Volume");
  EXPECT_FALSE(level.shown("Canvas/Open Button"));
}

// Past level 2 the openable volume never shows the level's open button, but leaving it
// hides that button on any level once grabed is set (level 5's last object sets it).
TEST(PlayerGameManager, TheOpenButtonShowsOnlyOnTheFirstTwoLevelsButLeavingHidesItOnAny) {
  ObjectivesLevel level(5);
  level.begin();
  engine::Object& button = level.object("Canvas/Open Button");
  // The settings are indexed from 0, so entry 4 belongs to level 5; giving it a button lets the
  // volume's effect on that button be watched.
  GamePlayManager::instance->MyLevelSetting[4].OpenButton = &button;
  level.grabAll();
  ASSERT_TRUE(level.player().grabed);

  level.enter("Door Volume");
  EXPECT_FALSE(button.activeSelf());
  EXPECT_FALSE(level.player().OpenAbleObject);
  // Shown by hand, because entering did not show it and a hidden button could not prove that
  // leaving hides it.
  button.setActive(true);
  level.leave("Door Volume");
  EXPECT_FALSE(button.activeSelf());
}

// The teaser level counts what its scene says, whatever the level's configuration holds.
TEST(PlayerGameManager, TheTeaserLevelKeepsItsOwnCount) {
  ObjectivesLevel level(2);
  // Mode and count are set before begin(), so that set-up finds them. With a count of 2, the
  // second grab wins while Item 2 is still lying there.
  level.player().teaserMode = true;
  level.player().objectstoGrab = 2;
  level.begin();
  EXPECT_EQ(level.player().objectstoGrab, 2);
  EXPECT_EQ(level.game.capture->count("game", "TOtal objects to grab2"), 1);
  level.grab("Item 1");
  level.grab("Item 3");
  EXPECT_TRUE(level.player().levelCompleteCheck);
  level.run(2.1);
  EXPECT_TRUE(level.showsCompleted());
}

TEST(PlayerGameManager, EveryFinishEntryCompletesAgainButProgressIsRecordedOnce) {
  ObjectivesLevel level(2);
  level.begin();
  // Set the stored progress back after each completion: a second write would show.
  std::vector<int> unlockedAtEachCompletion;
  // Reads the progress while the event is being raised, so it must be stored by then: 3 the first
  // time. The reset to 0 survives to the second completion only if nothing writes it again, hence
  // {3, 0}.
  UiManager::Instance->OnLevelCompleted.addListener([&] {
    unlockedAtEachCompletion.push_back(level.unlockLevel());
    level.game.store->setInt(progress::kUnlockLevel, 0);
  });
  level.grabAll();
  level.enter("Finish Volume");  // the same frame: both calls fall due together
  EXPECT_EQ(level.game.capture->count("game", "LEVEL UP"), 2);
  level.run(2.1);
  EXPECT_EQ(level.completions, 2);
  EXPECT_EQ(unlockedAtEachCompletion, (std::vector<int>{3, 0}));
  EXPECT_EQ(level.ads.videoShows(), 2) << "an advertisement for each";
  EXPECT_TRUE(level.showsCompleted());
}

// Stored progress only grows, whatever level is won.
TEST(PlayerGameManager, CompletingALevelNeverLowersTheUnlockedLevel) {
  struct Case {
    int stored;  // -1: never written
    int level;
    int expected;
  };
  // Winning level n offers n + 1, and the larger value stays: stored 3 with level 3 gives 4,
  // stored 7 keeps 7, and stored 2 with level 1 stays 2. Level 10 still gives 11.
  const Case cases[] = {{-1, 3, 4}, {0, 3, 4}, {3, 3, 4}, {4, 3, 4}, {7, 3, 7}, {-1, 10, 11}, {2, 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE("stored " + std::to_string(c.stored) + ", level " + std::to_string(c.level));
    ObjectivesLevel level(c.level);
    // Leaves the key unwritten for -1, which is a different case from a stored 0.
    if (c.stored >= 0) level.game.store->setInt(progress::kUnlockLevel, c.stored);
    level.begin();
    level.enter("Finish Volume");
    level.run(2.1);
    EXPECT_TRUE(level.showsCompleted());
    EXPECT_EQ(level.unlockLevel(), c.expected);
  }
}

// Hit mode plays the same level scene at level 1: its finish opens story level 2.
TEST(PlayerGameManager, AHitModeFinishOpensTheSecondStoryLevel) {
  ObjectivesLevel level(1, kHitMode);
  level.begin();
  level.enter("Finish Volume");
  level.run(2.1);
  EXPECT_TRUE(level.showsCompleted());
  EXPECT_EQ(level.unlockLevel(), 2);
}

TEST(PlayerGameManager, APauseHoldsTheCompletionBack) {
  ObjectivesLevel level(4);
  level.begin();
  level.grabAll();
  // Half of the 2 s delay passes before the pause. The 300 frames at time scale 0 add nothing, so
  // 0.9 s more makes 1.9 s, still too early, and another 0.2 s makes 2.1 s.
  level.run(1.0);
  level.game.world->time().setTimeScale(0.0f);
  level.game.frames(60 * 5);
  EXPECT_EQ(level.completions, 0);
  level.game.world->time().setTimeScale(1.0f);
  level.run(0.9);
  EXPECT_EQ(level.completions, 0);
  level.run(0.2);
  EXPECT_EQ(level.completions, 1);
}

TEST(PlayerGameManager, GameOverFailsTheLevelAndEmptiesTheBeans) {
  ObjectivesLevel level(2);
  level.begin();
  // Called directly, with no delay to wait out: the failure, its screen, the advertisement and the
  // emptied text are all expected on return.
  level.player().GameOver();
  EXPECT_EQ(level.failures, 1);
  EXPECT_TRUE(level.showsFailed());
  EXPECT_EQ(level.ads.videoShows(), 1);
  EXPECT_EQ(level.object("Canvas/Beans").getComponent<engine::Text>()->text(), "");
  EXPECT_FALSE(level.hasUnlockLevel());
}

TEST(PlayerGameManager, TheLatestControllerCreatedIsTheRegisteredOne) {
  testing::GameWorld game;
  game.world->createObject("Player").addComponent<PlayerGameManager>();
  PlayerGameManager& second = game.world->createObject("Player 2").addComponent<PlayerGameManager>();
  // Creating the component is enough to register it, and the later one replaces the earlier.
  EXPECT_EQ(PlayerGameManager::instance.get(), &second);
}

}  // namespace
}  // namespace game
