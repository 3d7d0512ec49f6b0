/*
 * Tests a companion that waits until the player touches it and then follows. A fixture builds the
 * floor, game manager, story rules, player, run button and kid; the tests then step a frame, send
 * a touch and look at the kid's speed, position and animation triggers. Touches and collisions are
 * dispatched straight to the kid, so no colliders have to meet. Most checks depend on that first
 * frame having run before the touch.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/actors/Companion.h"
#include "game/core/GameManager.h"
#include "tests/game/StoryLevelTable.h"
#include "tests/game/actors/PursuitTestSupport.h"

namespace game::testing {
namespace {

using engine::Vec3;

// The raw pointers refer to things owned by the world inside w, so they are valid only as long as
// this struct.
struct KidWorld {
  PursuitWorld w;
  GameManager* manager = nullptr;
  Companion* kid = nullptr;
  engine::Animator* animation = nullptr;
  engine::Object* runButton = nullptr;

  // No frame is stepped here, which lets a test look at the state before the first one. The level
  // is chosen and the rule table added before the kid exists. The agent's speed of 2 is a marker:
  // it shows later whether the meeting changed it.
  explicit KidWorld(int level) {
    w.floor();
    manager = &w.world->createObject("Game Manager").addComponent<GameManager>();
    manager->SelectedLevel = level;
    addStoryLevelTable(*w.world);
    w.placePlayer(Vec3{0.0f, 0.0f, 0.0f});
    runButton = &w.world->createObject("Run Button");
    engine::Object& made = w.world->createObject("Kid");
    made.transform().setPosition(Vec3{0.0f, 0.0f, -3.0f});
    made.addComponent<engine::NavMeshAgent>().speed = 2.0f;
    animation = &made.addComponent<engine::Animator>();  // no controller: fired triggers stay set
    kid = &made.addComponent<Companion>();
    kid->target = w.player;
    kid->KidAnimation = animation;
    kid->RunButton = runButton;
  }

  // Makes a new object for each touch, so a repeated touch comes from a different object with the
  // same tag.
  void touchedBy(const std::string& tag) {
    engine::Object& other = w.world->createObject("Toucher");
    other.setTag(tag);
    w.world->dispatchTriggerEnter(kid->object(), other);
  }
  // Returns the triggers fired since the last call and clears them, "walk" before "idle"; both
  // together would give "walk idle". An empty string therefore means nothing new was fired, which
  // is how the tests catch repeats.
  std::string fired() {
    std::string names;
    for (const char* trigger : {"walk", "idle"}) {
      if (!animation->isTriggerSet(trigger)) continue;
      names += names.empty() ? trigger : std::string(" ") + trigger;
      animation->ResetTrigger(trigger);
    }
    return names;
  }
};

// The tag must match exactly: "player" and "Player " with a trailing space do not count. Level 1
// fails even with the right tag, as its rules have allyMeets set to false.
TEST(CompanionMeeting, OnlyThePlayerOutsideTheFirstLevelStartsTheFollowing) {
  struct Case {
    int level;
    const char* tag;
    bool meets;
  };
  const Case cases[] = {
      {2, "Player", true},   {7, "Player", true},    {1, "Player", false},
      {2, "player", false},  {2, "Player ", false},  {2, "Untagged", false},
  };
  for (const Case& c : cases) {
    KidWorld k(c.level);
    k.w.frames(1);
    k.touchedBy(c.tag);
    EXPECT_EQ(k.kid->check, c.meets) << "level " << c.level << ", tag \"" << c.tag << "\"";
    EXPECT_EQ(k.kid->agent->speed, c.meets ? Companion::kFollowSpeed : 2.0f) << c.level << c.tag;
    // Met or not, it only moves once met.
    const Vec3 placed = k.kid->transform().position();
    // The player is moved well away from the kid, so a kid that follows must change its position
    // within the second and one that has not met the player must stay put.
    k.w.placePlayer(Vec3{5.0f, 0.0f, 5.0f});
    k.w.seconds(1.0);
    EXPECT_EQ(k.kid->transform().position() != placed, c.meets) << c.level << c.tag;
  }
}

// The speed of 2.5 differs from the value the meeting sets, so running the meeting a second time
// would overwrite it and show.
TEST(CompanionMeeting, ASecondTouchChangesNothing) {
  KidWorld k(3);
  k.w.frames(1);
  k.touchedBy("Player");
  ASSERT_TRUE(k.kid->check);
  k.kid->agent->speed = 2.5f;  // whatever the scene does after the meeting
  k.touchedBy("Player");
  EXPECT_EQ(k.kid->agent->speed, 2.5f);
}

TEST(CompanionMeeting, TheRunButtonIsHiddenBeforeTheFirstFrame) {
  KidWorld k(2);
  // Checked before any frame, so the hiding is shown to be the companion's own work and not the
  // fixture's.
  EXPECT_TRUE(k.runButton->activeSelf());
  k.w.frames(1);
  EXPECT_FALSE(k.runButton->activeSelf());
  EXPECT_EQ(Companion::instance.get(), k.kid);
}

// Triggers fire only when the player changes between moving and standing. Each change is followed
// by 20 frames in which nothing more may fire, and walking is started twice to show that the cycle
// repeats.
TEST(CompanionFollowing, WalksAndIdlesWithThePlayerOncePerChange) {
  KidWorld k(2);
  k.w.frames(1);
  k.touchedBy("Player");
  // Standing player right after the meeting: no trigger, but the kid still walks over.
  k.w.frames(30);
  EXPECT_EQ(k.fired(), "");
  EXPECT_GT(k.kid->transform().position().z, -2.9f);
  k.w.walker->moving = true;
  k.w.frames(1);
  EXPECT_EQ(k.fired(), "walk");
  EXPECT_TRUE(k.kid->walking);
  k.w.frames(20);
  EXPECT_EQ(k.fired(), "");
  k.w.walker->moving = false;
  k.w.frames(1);
  EXPECT_EQ(k.fired(), "idle");
  k.w.frames(20);
  EXPECT_EQ(k.fired(), "");
  k.w.walker->moving = true;
  k.w.frames(1);
  EXPECT_EQ(k.fired(), "walk");
}

// The kid copies the target's rotation instead of facing the way it walks: it heads for (4, 6)
// while turned by 135 degrees like the player.
TEST(CompanionFollowing, HeadsForTheTargetTurnedAsTheTargetIsTurned) {
  KidWorld k(2);
  k.w.frames(1);
  k.touchedBy("Player");
  k.w.placePlayer(Vec3{4.0f, 0.0f, 6.0f});
  k.w.player->transform().setEulerAngles(Vec3{0.0f, 135.0f, 0.0f});
  k.w.frames(1);
  EXPECT_TRUE(near(k.kid->agent->destination(), Vec3{4.0f, 0.0f, 6.0f}, 0.15f));
  EXPECT_TRUE(sameRotation(k.kid->transform().rotation(), k.w.player->transform().rotation()));
  // At speed 1 it covers about a metre a second.
  const Vec3 from = k.kid->transform().position();
  // The target is about 9.8 m away, the length of (4, 9), so after two seconds the kid is still on
  // its way and has not slowed down by arriving.
  k.w.seconds(2.0);
  const float walked = glm::distance(k.kid->transform().position(), from);
  EXPECT_NEAR(walked, 2.0f, 0.3f);
  EXPECT_TRUE(sameRotation(k.kid->transform().rotation(), k.w.player->transform().rotation()));
}

// The kid has not met the player here, so the log line does not depend on the meeting.
TEST(CompanionFollowing, ACollisionWritesTheOtherObjectsTag) {
  KidWorld k(2);
  engine::Object& swing = k.w.world->createObject("Swing");
  swing.setTag("Swing Tag");
  k.w.frames(1);
  k.w.world->dispatchCollisionEnter(k.kid->object(), swing);
  EXPECT_EQ(k.w.capture->count("game", "Swing Tag"), 1);
}

}  // namespace
}  // namespace game::testing
