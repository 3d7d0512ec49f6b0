#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/ads/AdTestDouble.h"
#include "engine/core/Scenes.h"
#include "engine/input/Input.h"
#include "game/kit/FirstPersonWalker.h"
#include "game/level/TimerScript.h"
#include "game/level/UiManager.h"
#include "game/services/AdsDemoScript.h"
#include "tests/game/kit/KitTestSupport.h"

namespace game {
namespace {

using engine::Vec3;
using testing::KitWorld;

// Resting on the floor: the capsule's middle 0.9 m up plus the skin.
constexpr float kStandingHeight = 0.92f;

TEST(Walker, FallsWithGravityLandsAndJumpsAboutAMetre) {
  KitWorld w;
  w.player->transform().setPosition({0.0f, 3.0f, 0.0f});
  w.frames(18);  // 0.3 s: 0.44 m under 9.81 m/s²
  EXPECT_NEAR(w.at().y, 3.0f - 0.5f * 9.81f * 0.09f, 0.06f);
  EXPECT_FALSE(w.walker->grounded());
  w.seconds(1.5);
  EXPECT_NEAR(w.at().y, kStandingHeight, 0.01f);
  EXPECT_TRUE(w.walker->grounded());
  w.seconds(1.0);
  EXPECT_NEAR(w.at().y, kStandingHeight, 0.01f) << "it rests, it does not sink or bounce";

  w.hold(engine::buttons::kJump);
  w.frames(1);
  w.letGo(engine::buttons::kJump);
  float peak = 0.0f;
  for (int i = 0; i < 90; ++i) {
    w.frames(1);
    peak = std::max(peak, w.at().y);
  }
  const float rise = 4.5f * 4.5f / (2.0f * 9.81f);
  EXPECT_NEAR(peak, kStandingHeight + rise, 0.08f);
  EXPECT_NEAR(w.at().y, kStandingHeight, 0.01f);
  EXPECT_TRUE(w.walker->grounded());
}

struct WallCase {
  float frame;
  float speed;
};

// A 5 cm wall 5 m ahead: walked into for 3 s at every frame rate and at 60 m/s (1.2 m a
// fixed step, many times the wall), the capsule stops at the wall.
TEST(Walker, AWallStopsItAtAnyFrameRateAndSpeed) {
  const WallCase cases[] = {{1.0f / 240.0f, 4.0f}, {1.0f / 60.0f, 4.0f}, {1.0f / 15.0f, 4.0f},
                            {0.25f, 4.0f},         {1.0f / 60.0f, 60.0f}, {0.25f, 60.0f}};
  for (const WallCase& c : cases) {
    SCOPED_TRACE("frame " + std::to_string(c.frame) + " s, " + std::to_string(c.speed) + " m/s");
    KitWorld w;
    w.box({0.0f, 1.5f, -5.0f}, {10.0f, 3.0f, 0.05f}, "Wall");
    w.walker->walkSpeed = c.speed;
    w.frames(2);
    w.walk(1.0f);
    for (double t = 0.0; t < 3.0; t += c.frame) w.world->step(c.frame);
    const float face = -5.0f + 0.025f + 0.4f;
    EXPECT_GE(w.at().z, face - 1e-3f);
    EXPECT_LT(w.at().z, face + 0.05f) << "it reached the wall";
    EXPECT_NEAR(w.at().y, kStandingHeight, 0.02f);
  }
}

TEST(Walker, SlidesAlongAWallItWalksIntoAtAnAngle) {
  KitWorld w;
  w.box({0.0f, 1.5f, -2.0f}, {20.0f, 3.0f, 0.2f}, "Wall");
  w.face({1.0f, 0.0f, -1.0f});  // 45° to the wall
  w.frames(2);
  w.walk(1.0f);
  w.frames(120);
  EXPECT_GT(w.at().z, -2.0f + 0.1f + 0.4f - 1e-3f);
  EXPECT_GT(w.at().x, 3.0f) << "the share of the move along the wall is kept";
  EXPECT_TRUE(w.walker->moving);
}

struct StepCase {
  float height;
  bool climbed;
};

TEST(Walker, ClimbsStepsUpToItsStepOffsetOnly) {
  const StepCase cases[] = {{0.1f, true}, {0.25f, true}, {0.45f, false}, {1.0f, false}};
  for (const StepCase& c : cases) {
    SCOPED_TRACE("a step of " + std::to_string(c.height) + " m");
    KitWorld w;
    w.box({0.0f, c.height * 0.5f, -6.0f}, {10.0f, c.height, 6.0f}, "Step");
    w.frames(2);
    w.walk(1.0f);
    for (int i = 0; i < 120; ++i) {
      w.frames(1);
    }
    if (c.climbed) {
      EXPECT_LT(w.at().z, -4.0f);
      EXPECT_NEAR(w.at().y, c.height + kStandingHeight, 0.02f);
    } else {
      EXPECT_GT(w.at().z, -3.0f - 0.01f);
      EXPECT_NEAR(w.at().y, kStandingHeight, 0.02f);
    }
  }
}

struct SlopeCase {
  float degrees;
  bool climbed;
};

// A ramp rising away from the player: gentle slopes are walked up, steep ones are walls.
TEST(Walker, WalksUpSlopesWithinItsLimitAndNotSteeperOnes) {
  const SlopeCase cases[] = {{20.0f, true}, {35.0f, true}, {55.0f, false}, {70.0f, false}};
  for (const SlopeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.degrees) + "°");
    KitWorld w;
    // Its lower end meets the floor about 2 m ahead; it rises from there.
    w.box({0.0f, 0.0f, -2.0f - 5.0f * std::cos(glm::radians(c.degrees))}, {6.0f, 0.2f, 10.0f}, "Ramp",
          {c.degrees, 0.0f, 0.0f});
    w.frames(2);
    w.walk(1.0f);
    float highest = 0.0f;
    for (int i = 0; i < 150; ++i) {
      w.frames(1);
      highest = std::max(highest, w.at().y);
    }
    if (c.climbed) {
      EXPECT_GT(highest, kStandingHeight + 1.0f);
    } else {
      EXPECT_LT(highest, kStandingHeight + 0.35f);
    }
  }
}

TEST(Walker, MovingIsTrueWhileItWalksAndNotAgainstAWall) {
  KitWorld w;
  w.box({0.0f, 1.5f, -3.0f}, {10.0f, 3.0f, 0.2f}, "Wall");
  w.frames(2);
  EXPECT_FALSE(w.walker->moving);
  w.walk(1.0f);
  w.frames(3);
  EXPECT_TRUE(w.walker->moving);
  w.seconds(2.0);
  EXPECT_FALSE(w.walker->moving) << "pressed against the wall it does not walk";
  w.walk(0.0f, 1.0f);
  w.frames(3);
  EXPECT_TRUE(w.walker->moving) << "sideways along the wall it does";
  w.walk(0.0f);
  w.frames(3);
  EXPECT_FALSE(w.walker->moving);
  // A flag set by a script stays until the script clears it.
  w.walker->moving = true;
  w.frames(3);
  EXPECT_TRUE(w.walker->moving);
}

// Mouse, touch look area and right stick all arrive as "Look X": the move follows the yaw.
TEST(Walker, WalksWhereTheLookTurnedTheBody) {
  KitWorld w;
  w.look->sensitivity = 1.0f;
  w.frames(2);
  w.world->input().setAxis(engine::axes::kLookX, 90.0f);  // a quarter turn to the right
  w.frames(1);
  w.world->input().setAxis(engine::axes::kLookX, 0.0f);
  w.walk(1.0f);
  w.seconds(1.0);
  EXPECT_NEAR(w.at().x, 4.0f, 0.1f);
  EXPECT_NEAR(w.at().z, 0.0f, 0.01f);
  w.walk(0.0f, -1.0f);  // strafing left is forward again
  w.seconds(1.0);
  EXPECT_NEAR(w.at().z, -4.0f, 0.1f);
}

struct DeathWorld : KitWorld {
  int failed = 0;
  DeathWorld() {
    auto& manager = world->createObject("UI Manager").addComponent<UiManager>();
    manager.OnLevelFailed.addListener([this] { ++failed; });
    frames(2);
  }
  void gameSeconds(double amount) {
    for (int i = 0; i < static_cast<int>(amount * 60.0 + 0.5); ++i) frames(1);
  }
};

TEST(Walker, TheDeadFlagFailsTheLevelTwoSecondsLaterAndTheCameraFalls) {
  DeathWorld w;
  const float eye = w.camera->transform().localPosition().y;
  w.walker->dead = true;
  w.frames(1);
  EXPECT_FALSE(w.walker->dead);
  EXPECT_FLOAT_EQ(w.walker->health, 0.0f);
  w.gameSeconds(1.0);
  EXPECT_LT(w.camera->transform().localPosition().y, eye - 1.0f) << "the camera lies on the floor";
  w.walk(1.0f);
  const Vec3 lying = w.at();
  w.gameSeconds(0.85);
  EXPECT_EQ(w.failed, 0);
  EXPECT_TRUE(testing::near(w.at(), lying)) << "the dead do not walk";
  w.gameSeconds(0.2);
  EXPECT_EQ(w.failed, 1);
  EXPECT_EQ(w.world->scenes().failedLoads(), 0) << "no scene is loaded";
}

// However often the dead flag is set again after a death (a second zombie's attack, one that
// comes late), or the body touches something hurtful, the level is failed once: one GameOver,
// one level-failed event, one advertisement. GameOver comes in a long frame (a phone that
// stalls), so every call that was due by then would run in it.
TEST(Walker, ADeathEndsTheLevelOnce) {
  struct Case {
    const char* name;
    double againAfter;  // seconds after the first death
    bool byHurt;        // the second death comes from a hurtful touch instead of the flag
  };
  for (const Case c : {Case{"the same frame, by spikes", 0.0, true}, Case{"the next frame", 1.0 / 60.0, false},
                       Case{"a second later", 1.0, false}, Case{"a second later, by spikes", 1.0, true},
                       Case{"after GameOver", 2.5, false}}) {
    SCOPED_TRACE(c.name);
    DeathWorld w;
    engine::AdTestDouble& ads = engine::AdTestDouble::install(*w.world);
    ads.setVideoReady(true);
    w.world->createObject("Ads").addComponent<AdsDemoScript>();
    w.frames(1);
    const double diedAt = w.world->time().time();
    w.walker->dead = true;
    if (c.againAfter > 0.0) w.frames(static_cast<int>(c.againAfter * 60.0 + 0.5));
    if (c.byHurt) {
      engine::Object& spikes = w.box(w.at(), {2.0f, 2.0f, 2.0f}, "Spikes");
      spikes.setTag("hurt");
      spikes.getComponent<engine::BoxCollider>()->isTrigger = true;
    } else {
      w.walker->dead = true;
    }
    while (w.world->time().time() < diedAt + 1.9 && w.failed == 0) w.frames(1);
    w.frames(1, 0.4f);
    w.frames(60 * 3);  // frames, not game seconds: the failed level stops game time
    EXPECT_FALSE(w.walker->dead);
    EXPECT_EQ(w.failed, 1);
    EXPECT_EQ(w.capture->count("game", "GameOver: the level is failed"), 1);
    EXPECT_EQ(ads.videoShows(), 1);
  }
}

TEST(Walker, WalkingIntoSomethingHurtfulKillsOnceAndFailsTheLevel) {
  DeathWorld w;
  w.box({0.0f, 0.5f, -3.0f}, {4.0f, 1.0f, 1.0f}, "Spikes").setTag("hurt");
  w.box({3.0f, 0.5f, 3.0f}, {1.0f, 1.0f, 1.0f}, "Crate");
  w.walk(1.0f);
  w.gameSeconds(1.0);
  EXPECT_EQ(w.capture->count("game", "hurt"), 1);
  EXPECT_FLOAT_EQ(w.walker->health, 0.0f);
  w.gameSeconds(2.0);
  EXPECT_EQ(w.failed, 1);
  EXPECT_EQ(w.capture->count("game", "hurt"), 1) << "a body lying against it is not hurt again";
}

// The battery timer's drain per tick is recomputed (1 / time left) once at the start and
// once after each sprint, on the first grounded step without sprint.
TEST(Walker, ASprintResetsTheBatteryDrainWhenItEnds) {
  KitWorld w;
  auto& timer = w.world->createObject("Timer").addComponent<TimerScript>();
  timer.timeLeft = 60.0f;
  w.frames(3);  // the first fixed step comes with the second frame, after the first tick
  EXPECT_FLOAT_EQ(timer.decrementImgVal, 1.0f / 59.0f) << "once after the level starts";
  // From here the timer stands still, so the time left is what the test says.
  timer.LevelCompleteOrFailed = true;
  w.seconds(2.0);
  timer.timeLeft = 40.0f;
  w.seconds(1.0);
  EXPECT_FLOAT_EQ(timer.decrementImgVal, 1.0f / 59.0f) << "not again without a sprint";

  w.walk(1.0f);
  w.hold(engine::buttons::kSprint);
  w.seconds(1.0);
  timer.timeLeft = 20.0f;
  w.seconds(0.5);
  EXPECT_FLOAT_EQ(timer.decrementImgVal, 1.0f / 59.0f) << "nothing while sprinting";
  w.letGo(engine::buttons::kSprint);
  w.frames(2);
  EXPECT_FLOAT_EQ(timer.decrementImgVal, 1.0f / 20.0f);
  timer.timeLeft = 10.0f;
  w.seconds(2.0);
  EXPECT_FLOAT_EQ(timer.decrementImgVal, 1.0f / 20.0f) << "once per sprint";

  // A sprint that ends in the air resets the drain when the player lands.
  w.walk(0.0f);
  w.hold(engine::buttons::kSprint);
  w.frames(2);
  w.player->transform().setPosition(w.at() + Vec3{0.0f, 2.0f, 0.0f});
  w.letGo(engine::buttons::kSprint);
  w.frames(10);
  EXPECT_FLOAT_EQ(timer.decrementImgVal, 1.0f / 20.0f) << "still falling";
  w.seconds(1.0);
  EXPECT_FLOAT_EQ(timer.decrementImgVal, 1.0f / 10.0f);

  // Without a timer, or with its budget used up, nothing happens.
  timer.timeLeft = 0.0f;
  w.hold(engine::buttons::kSprint);
  w.frames(2);
  w.letGo(engine::buttons::kSprint);
  w.frames(2);
  EXPECT_FLOAT_EQ(timer.decrementImgVal, 1.0f / 10.0f);
}

}  // namespace
}  // namespace game
