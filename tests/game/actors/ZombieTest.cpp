#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/HapticSettings.h"
#include "engine/platform/RecordingPlatform.h"
#include "game/actors/ZombieHandlerScript1.h"
#include "game/actors/ZombieHandlerScript2.h"
#include "game/services/AudioClipsSource.h"
#include "game/services/Singleton.h"
#include "game/services/SoundManager.h"
#include "tests/game/actors/PursuitTestSupport.h"

namespace game::testing {
namespace {

using engine::Vec3;

class StoryZombie : public ::testing::Test {
 protected:
  void SetUp() override {
    w.floor();
    w.placePlayer(Vec3{0.0f, 0.0f, 0.0f});
  }

  ZombieHandlerScript& make(Vec3 at, float stoppingDistance = 1.5f) {
    ZombieHandlerScript& zombie = w.zombie<ZombieHandlerScript>(at, stoppingDistance);
    detector = &w.blindfoldedDetector<FOVDetection>(zombie.object());
    animator = zombie.object().getComponent<engine::Animator>();
    audio = zombie.object().getComponent<engine::AudioSource>();
    return zombie;
  }
  // The triggers fired since the last look, each read once.
  std::string fired() {
    std::string names;
    for (const char* trigger : {"run", "walk", "attack", "die"}) {
      if (!animator->isTriggerSet(trigger)) continue;
      names += names.empty() ? trigger : std::string(" ") + trigger;
      animator->ResetTrigger(trigger);
    }
    return names;
  }
  int lines(const std::string& text) const { return w.capture->count("game", text); }

  PursuitWorld w;
  FOVDetection* detector = nullptr;
  engine::Animator* animator = nullptr;
  engine::AudioSource* audio = nullptr;
};

TEST_F(StoryZombie, EachChangeOfStateFiresItsTriggerOnce) {
  ZombieHandlerScript& zombie = make(Vec3{0.0f, 0.0f, -12.0f});
  w.frames(3);
  EXPECT_TRUE(zombie.walking);
  EXPECT_FALSE(zombie.running);
  EXPECT_EQ(fired(), "");
  EXPECT_EQ(zombie.agent->speed, 2.0f);  // the scene's speed until something happens

  detector->isInFov = true;
  w.frames(1);
  EXPECT_TRUE(zombie.running);
  EXPECT_FALSE(zombie.walking);
  EXPECT_EQ(fired(), "run");
  EXPECT_EQ(lines("runing"), 1);
  EXPECT_EQ(zombie.agent->speed, ZombieHandlerScript::kRunningSpeed);
  EXPECT_FALSE(audio->enabled());
  EXPECT_TRUE(near(zombie.agent->destination(), Vec3{0.0f, 0.0f, 0.0f}, 0.15f));

  // Still in view and far: it keeps running at the player, facing them, and fires nothing more.
  w.frames(60);
  EXPECT_EQ(fired(), "");
  EXPECT_EQ(lines("runing"), 1);
  EXPECT_EQ(zombie.agent->speed, 3.0f);
  EXPECT_GT(zombie.transform().position().z, -10.0f);
  EXPECT_GT(zombie.transform().forward().z, 0.99f);
  EXPECT_FALSE(zombie.over);

  // Out of view: back to walking speed, heading on for where it last saw the player.
  w.placePlayer(Vec3{6.0f, 0.0f, 0.0f});
  detector->isInFov = false;
  w.frames(1);
  EXPECT_EQ(fired(), "walk");
  EXPECT_EQ(lines("sdfdsdfd"), 1);
  EXPECT_TRUE(zombie.walking);
  EXPECT_EQ(zombie.agent->speed, ZombieHandlerScript::kWalkingSpeed);
  EXPECT_TRUE(near(zombie.agent->destination(), Vec3{0.0f, 0.0f, 0.0f}, 0.15f));
  w.frames(30);
  EXPECT_EQ(fired(), "");
  EXPECT_EQ(lines("sdfdsdfd"), 1);

  // Back in view: running again, once.
  detector->isInFov = true;
  w.frames(5);
  EXPECT_EQ(fired(), "run");
  EXPECT_EQ(lines("runing"), 2);
  EXPECT_TRUE(near(zombie.agent->destination(), Vec3{6.0f, 0.0f, 0.0f}, 0.15f));
}

TEST_F(StoryZombie, NoAttackOnTheFrameOfFirstSight) {
  ZombieHandlerScript& zombie = make(Vec3{0.0f, 0.0f, -1.0f}, 1.5f);
  w.frames(1);
  detector->isInFov = true;
  w.frames(1);
  EXPECT_TRUE(zombie.running);
  EXPECT_FALSE(zombie.over);
  EXPECT_EQ(fired(), "run");
  w.frames(1);
  EXPECT_TRUE(zombie.over);
  EXPECT_EQ(fired(), "attack");
  bool logged = false;
  for (const engine::LogLine& line : w.capture->lines()) {
    if (line.subsystem == "game" && line.text.rfind("zombie is sttoped......", 0) == 0) {
      logged = true;
      EXPECT_EQ(line.text.substr(line.text.size() - 5), "--1.5") << line.text;
      // Between the dots and "--", the remaining distance as a plain number.
      const std::string number = line.text.substr(23, line.text.size() - 23 - 5);
      EXPECT_NO_THROW((void)std::stof(number)) << line.text;
    }
  }
  EXPECT_TRUE(logged) << w.capture->text();
}

TEST_F(StoryZombie, TheAttackHidesTheScreensHoldsTheCameraAndKillsAfterItsDelay) {
  engine::Object& arrow = w.world->createObject("Arrow");
  auto& players = w.world->createObject("Player Manager").addComponent<PlayerGameManager>();
  players.arrow = &arrow;
  engine::Object& ui = w.world->createObject("UI");
  engine::Object& pause = w.world->createObject("Pause Button");
  engine::Object& lookAt = w.world->createObject("Look At");
  lookAt.transform().setPosition(Vec3{4.0f, 1.6f, 0.0f});
  ZombieHandlerScript& zombie = make(Vec3{0.0f, 0.0f, -1.2f}, 1.5f);
  zombie.UI = &ui;
  zombie.Pausebutton = &pause;
  zombie.LookAtPointForGameOver = &lookAt;
  zombie.sml = w.look;
  w.frames(1);
  detector->isInFov = true;
  w.frames(2);
  ASSERT_TRUE(zombie.over);
  const double attackedAt = w.world->time().time();
  EXPECT_FALSE(arrow.activeSelf());
  EXPECT_FALSE(ui.activeSelf());
  EXPECT_FALSE(pause.activeSelf());
  EXPECT_FALSE(zombie.running);
  EXPECT_FALSE(zombie.walking);
  EXPECT_TRUE(zombie.agent->isStopped);
  EXPECT_FALSE(w.look->enabled());
  EXPECT_GT(w.camera->transform().forward().x, 0.99f);  // toward the look-at point
  // Turned away by anything else, the camera is turned back the next frame.
  w.camera->transform().setEulerAngles(Vec3{0.0f, 180.0f, 0.0f});
  w.look->setEnabled(true);
  w.frames(1);
  EXPECT_GT(w.camera->transform().forward().x, 0.99f);
  EXPECT_FALSE(w.look->enabled());
  // The player dies 1.7 s after the attack, through the walker's flag, and not before.
  double diedAt = -1.0;
  for (int i = 0; i < 200 && diedAt < 0.0; ++i) {
    w.frames(1);
    if (w.walker->dead) diedAt = w.world->time().time();
  }
  EXPECT_NEAR(diedAt - attackedAt, ZombieHandlerScript::kApplyDeadDelaySeconds, kFrame * 1.01);
  EXPECT_EQ(fired(), "run attack");  // one of each, whatever the frames since
  w.frames(1);
  EXPECT_EQ(w.walker->health, 0.0f);
}

// A zombie that sees a player standing still runs up to them, attacks and kills them, however
// high above their feet the player's body is carried (the game's walker stands 0.82 m up).
TEST(StoryZombieReach, AZombieThatSeesAPlayerStandingStillReachesAndKillsThem) {
  struct Case {
    float bodyHeight;  // the player's origin above the floor
    float stoppingDistance;
  };
  for (const Case c : {Case{0.0f, 1.5f}, Case{0.82f, 1.5f}, Case{0.92f, 1.5f}, Case{0.82f, 1.0f}}) {
    SCOPED_TRACE("body " + std::to_string(c.bodyHeight) + " m up, stopping at " +
                 std::to_string(c.stoppingDistance) + " m");
    PursuitWorld w;
    w.floor();
    w.uiManager();
    w.placePlayer(Vec3{0.0f, c.bodyHeight, 0.0f});
    ZombieHandlerScript& zombie = w.zombie<ZombieHandlerScript>(Vec3{0.0f, 0.0f, 8.0f}, c.stoppingDistance);
    w.seeingDetector<FOVDetection>(zombie.object());  // looking along -z, at the player
    double attackedAt = -1.0;
    for (int i = 0; i < 60 * 8 && attackedAt < 0.0; ++i) {
      w.frames(1);
      if (zombie.over) attackedAt = w.world->time().time();
    }
    ASSERT_GT(attackedAt, 0.0) << "the zombie halted " << zombie.transform().position().z << " m away and ran on";
    EXPECT_LE(zombie.transform().position().z, c.stoppingDistance + 0.05f);
    w.seconds(ZombieHandlerScript::kApplyDeadDelaySeconds + kFrame);
    EXPECT_EQ(w.walker->health, 0.0f);
    w.frames(60 * 3);  // frames, not seconds: the failed level stops game time
    EXPECT_EQ(w.levelsFailed, 1);
    EXPECT_EQ(w.capture->count("game", "runing"), 1);
  }
}

// A player above the zombie, on a landing it cannot climb to, is out of its reach, though it
// stands within its stopping distance along the ground.
TEST(StoryZombieReach, APlayerOnTheFloorAboveIsOutOfReach) {
  PursuitWorld w;
  w.floor();
  w.placePlayer(Vec3{0.0f, 3.32f, 0.0f});  // standing on a landing 2.5 m up
  ZombieHandlerScript& zombie = w.zombie<ZombieHandlerScript>(Vec3{0.0f, 0.0f, 6.0f});
  FOVDetection& detector = w.blindfoldedDetector<FOVDetection>(zombie.object());
  detector.isInFov = true;
  w.seconds(5.0);
  EXPECT_LE(zombie.transform().position().z, 1.5f) << "it ran in under the player";
  EXPECT_FALSE(zombie.over);
  EXPECT_TRUE(zombie.running);
}

TEST_F(StoryZombie, AfterTheLevelIsCompleteAZombieInViewStillChases) {
  auto& players = w.world->createObject("Player Manager").addComponent<PlayerGameManager>();
  ZombieHandlerScript& zombie = make(Vec3{0.0f, 0.0f, -12.0f});
  detector->isInFov = true;
  w.frames(30);
  players.levelCompleteCheck = true;
  const Vec3 before = zombie.transform().position();
  w.frames(60);
  EXPECT_TRUE(zombie.agent->enabled());
  EXPECT_GT(zombie.transform().position().z - before.z, 2.5f);  // a second at running speed
  // Out of view the agent stays off and the zombie stands.
  detector->isInFov = false;
  w.frames(1);
  EXPECT_FALSE(zombie.agent->enabled());
  const Vec3 stopped = zombie.transform().position();
  w.frames(30);
  EXPECT_EQ(zombie.transform().position(), stopped);
}

TEST_F(StoryZombie, TheStoryKillCompletesTheLevelFiveSecondsLater) {
  w.uiManager();
  ZombieHandlerScript& zombie = make(Vec3{0.0f, 0.0f, -12.0f});
  detector->setEnabled(true);  // the kill switches it off
  detector->isInFov = true;
  detector->raycastPoint.reset();
  zombie.object().getComponent<engine::AudioSource>()->setEnabled(true);
  w.frames(1);
  zombie.Kill();
  EXPECT_FALSE(detector->enabled());
  EXPECT_FALSE(zombie.agent->enabled());
  EXPECT_FALSE(audio->enabled());
  EXPECT_FALSE(zombie.enabled());
  const Vec3 fallen = zombie.transform().position();
  w.seconds(4.9);
  EXPECT_EQ(w.levelsCompleted, 0);
  EXPECT_EQ(zombie.transform().position(), fallen);
  w.frames(9);  // frames, not seconds(): the completed level stops game time
  EXPECT_EQ(w.levelsCompleted, 1);
  EXPECT_EQ(w.levelsFailed, 0);
}

TEST_F(StoryZombie, AKillDuringTheAttackStillLetsThePlayerDie) {
  w.uiManager();
  ZombieHandlerScript& zombie = make(Vec3{0.0f, 0.0f, -1.2f}, 1.5f);
  w.frames(1);
  detector->isInFov = true;
  w.frames(2);
  ASSERT_TRUE(zombie.over);
  zombie.Kill();
  w.seconds(1.75);
  EXPECT_EQ(w.walker->health, 0.0f);
}

// The latest story zombie and detector created stay the registered ones, but each zombie
// pairs with its own eyes: a detector goes blind on its own zombie's over, and a kill stops
// the killed zombie's own agent.
TEST_F(StoryZombie, EachZombiePairsWithItsOwnDetectorWhileTheLatestStaysRegistered) {
  ZombieHandlerScript& first = make(Vec3{-4.0f, 0.0f, -12.0f});
  FOVDetection& firstEyes = *detector;
  ZombieHandlerScript& second = make(Vec3{4.0f, 0.0f, -12.0f});
  FOVDetection& secondEyes = *detector;
  EXPECT_EQ(ZombieHandlerScript::instance.get(), &second);
  EXPECT_EQ(FOVDetection::instance.get(), &secondEyes);
  for (FOVDetection* eyes : {&firstEyes, &secondEyes}) {
    eyes->maxAngle = 180.0f;
    eyes->maxRadius = 30.0f;
    eyes->setEnabled(true);
  }
  w.frames(1);
  ASSERT_TRUE(firstEyes.isInFov);
  ASSERT_TRUE(secondEyes.isInFov);
  first.over = true;
  w.frames(1);
  EXPECT_FALSE(firstEyes.isInFov) << "its own zombie's over";
  EXPECT_TRUE(secondEyes.isInFov) << "another zombie's over";
  first.over = false;
  second.over = true;
  w.frames(1);
  EXPECT_TRUE(firstEyes.isInFov);
  EXPECT_FALSE(secondEyes.isInFov);
  first.Kill();
  EXPECT_FALSE(first.agent->enabled()) << "the killed zombie's own agent";
  EXPECT_FALSE(firstEyes.enabled());
  EXPECT_FALSE(first.enabled());
  EXPECT_TRUE(second.agent->enabled());
  EXPECT_TRUE(secondEyes.enabled());
  EXPECT_TRUE(second.enabled());
}

// Zombies that share one level each hunt with their own eyes. The player stands at the origin;
// every zombie looks along its yaw with the level's 45° cone and 15 m of sight.
struct Pack {
  PursuitWorld w;
  std::vector<ZombieHandlerScript*> zombies;
  std::vector<FOVDetection*> eyes;

  Pack() {
    w.floor();
    w.uiManager();
    w.placePlayer(Vec3{0.0f, 0.82f, 0.0f});
  }
  void add(Vec3 at, float yaw, float stoppingDistance = 1.5f) {
    ZombieHandlerScript& zombie = w.zombie<ZombieHandlerScript>(at, stoppingDistance);
    zombie.transform().setEulerAngles(Vec3{0.0f, yaw, 0.0f});
    eyes.push_back(&w.seeingDetector<FOVDetection>(zombie.object()));
    zombies.push_back(&zombie);
  }
  // Frames until the level has failed, at most this many seconds of them.
  void untilFailed(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0) && w.levelsFailed == 0; ++i) w.frames(1);
    w.frames(60 * 2);  // frames, not seconds: the failed level stops game time
  }
  int attacks() const {
    int count = 0;
    for (const engine::LogLine& line : w.capture->lines()) {
      count += line.subsystem == "game" && line.text.starts_with("zombie is sttoped......") ? 1 : 0;
    }
    return count;
  }
};

// Of three zombies only the first made has the player in its view: it alone runs, attacks once
// and kills; the two made after it, the registered one among them, walk on.
TEST(ZombiesOfOneLevel, OnlyTheZombieThatSeesThePlayerHuntsThem) {
  Pack pack;
  pack.add(Vec3{0.0f, 0.0f, 8.0f}, 0.0f);    // looking along -z, at the player
  pack.add(Vec3{8.0f, 0.0f, 0.0f}, 0.0f);    // the player 90° to its left
  pack.add(Vec3{-8.0f, 0.0f, -8.0f}, 0.0f);  // the player behind it
  ASSERT_EQ(ZombieHandlerScript::instance.get(), pack.zombies[2]);
  pack.w.frames(2);
  EXPECT_TRUE(pack.eyes[0]->isInFov);
  EXPECT_FALSE(pack.eyes[1]->isInFov);
  EXPECT_FALSE(pack.eyes[2]->isInFov);
  EXPECT_TRUE(pack.zombies[0]->running);
  pack.untilFailed(8.0);
  EXPECT_TRUE(pack.zombies[0]->over);
  for (std::size_t i : {1u, 2u}) {
    SCOPED_TRACE("zombie " + std::to_string(i));
    EXPECT_TRUE(pack.zombies[i]->walking);
    EXPECT_FALSE(pack.zombies[i]->over);
  }
  EXPECT_FALSE(pack.eyes[0]->isInFov) << "blind once its zombie has reached the player";
  EXPECT_EQ(pack.attacks(), 1);
  EXPECT_EQ(pack.w.walker->health, 0.0f);
  EXPECT_EQ(pack.w.levelsFailed, 1);
}

// Two zombies that both see the player from either side each run in and attack once; the player
// dies once and the level fails once. (They stop farther off than the level's zombies do: two
// agents that close keep each other apart.)
TEST(ZombiesOfOneLevel, TwoZombiesThatSeeThePlayerEachAttackOnceAndThePlayerDiesOnce) {
  Pack pack;
  pack.add(Vec3{0.0f, 0.0f, 8.0f}, 0.0f, 3.5f);
  pack.add(Vec3{0.0f, 0.0f, -6.0f}, 180.0f, 3.5f);
  pack.w.frames(2);
  EXPECT_TRUE(pack.eyes[0]->isInFov);
  EXPECT_TRUE(pack.eyes[1]->isInFov);
  pack.untilFailed(8.0);
  EXPECT_TRUE(pack.zombies[0]->over);
  EXPECT_TRUE(pack.zombies[1]->over);
  EXPECT_EQ(pack.attacks(), 2);
  EXPECT_EQ(pack.w.capture->count("game", "GameOver: the level is failed"), 1);
  EXPECT_EQ(pack.w.levelsFailed, 1);
}

// The blow shakes the phone and the pads once, however long the player stays in reach, unless
// the player has switched rumble off; a stored value that is not 0 or 1 counts as on.
TEST(ZombieRumble, TheAttackRumblesOnceUnlessThePlayerTurnedItOff) {
  struct Case {
    const char* stored;
    int value;
    std::size_t rumbles;
  };
  for (const Case& c : {Case{"missing", -1, 1}, Case{"on", 1, 1}, Case{"off", 0, 0}, Case{"7", 7, 1}}) {
    SCOPED_TRACE(c.stored);
    PursuitWorld w;
    w.floor();
    w.placePlayer(Vec3{0.0f, 0.0f, 0.0f});
    engine::RecordingPlatform& platform = engine::RecordingPlatform::install(*w.world);
    if (c.value >= 0) w.store->setInt(engine::haptics::kEnabledKey, c.value);
    ZombieHandlerScript& zombie = w.zombie<ZombieHandlerScript>(Vec3{0.0f, 0.0f, -1.2f}, 1.5f);
    FOVDetection& eyes = w.blindfoldedDetector<FOVDetection>(zombie.object());
    w.frames(1);
    eyes.isInFov = true;
    w.frames(2);
    ASSERT_TRUE(zombie.over);
    eyes.isInFov = true;  // still in reach and seen: the attack comes round again
    w.frames(30);
    ASSERT_EQ(platform.rumbles.size(), c.rumbles);
    if (c.rumbles > 0) {
      EXPECT_EQ(platform.rumbles[0], (engine::RecordingPlatform::Rumble{1.0f, 450}));
    }
  }
}

TEST_F(StoryZombie, ACollisionWritesTheOtherObjectsTag) {
  ZombieHandlerScript& zombie = make(Vec3{0.0f, 0.0f, -5.0f});
  engine::Object& crate = w.world->createObject("Crate");
  crate.setTag("Crate Tag");
  w.frames(1);
  w.world->dispatchCollisionEnter(zombie.object(), crate);
  EXPECT_EQ(lines("Crate Tag"), 1);
}

// The two hit-mode variants against the story zombie's rules: their detector, their
// target found by name, 1.5 s to the kill, the class-wide blindness, "attack" in the log.
template <class Zombie>
struct Variant {
  PursuitWorld w;
  Zombie* zombie = nullptr;
  FOVDetection1* detector = nullptr;

  explicit Variant(Vec3 at) {
    w.floor();
    w.placePlayer(Vec3{0.0f, 0.0f, 0.0f});
    zombie = &w.zombie<Zombie>(at, 1.5f);
    zombie->target.reset();  // found by name before the first frame
    detector = &w.blindfoldedDetector<FOVDetection1>(zombie->object());
  }
};

TEST(HitModeZombies, TheTargetVariantChasesByTriggersAndBlindsEveryDetectorWhenItAttacks) {
  Variant<ZombieHandlerScript2> v(Vec3{0.0f, 0.0f, -1.2f});
  auto* animator = v.zombie->object().getComponent<engine::Animator>();
  v.zombie->anim = animator;
  auto* audio = v.zombie->object().getComponent<engine::AudioSource>();
  v.w.frames(1);
  EXPECT_EQ(v.zombie->target.get(), v.w.player);
  v.detector->isInFov = true;
  v.w.frames(1);
  EXPECT_TRUE(animator->isTriggerSet("run"));
  EXPECT_TRUE(audio->enabled());  // left as it is
  EXPECT_EQ(v.zombie->agent->speed, 3.0f);
  const double attackedAt = v.w.world->time().time() + kFrame;
  v.w.frames(1);
  EXPECT_TRUE(v.zombie->over);
  EXPECT_TRUE(animator->isTriggerSet("attack"));
  EXPECT_FALSE(audio->enabled());
  EXPECT_TRUE(FOVDetection1::over);
  EXPECT_TRUE(v.zombie->agent->isStopped);
  EXPECT_EQ(v.w.capture->count("game", "attack"), 1);
  EXPECT_TRUE(v.w.look->enabled());  // the mouse look is the story zombie's to stop
  double diedAt = -1.0;
  for (int i = 0; i < 200 && diedAt < 0.0; ++i) {
    v.w.frames(1);
    if (v.w.walker->dead) diedAt = v.w.world->time().time();
  }
  EXPECT_NEAR(diedAt - attackedAt, ZombieHandlerScript2::kApplyDeadDelaySeconds, kFrame * 1.01);
  // A new hit-mode detector sees again.
  v.w.world->createObject("Next Eye").addComponent<FOVDetection1>();
  EXPECT_FALSE(FOVDetection1::over);
}

TEST(HitModeZombies, TheClipVariantCrossFadesAndSoundsItsChase) {
  Variant<ZombieHandlerScript1> v(Vec3{0.0f, 0.0f, -12.0f});
  auto& clips = v.w.world->createObject("Clips").addComponent<AudioClipsSource>();
  clips.Sunspense = engine::AudioClip::fromSamples("sting", 22050, 1, std::vector<float>(22050 * 2, 0.25f));
  auto& animation = v.zombie->object().addComponent<engine::Animation>();
  animation.clips = "zombie";
  v.zombie->anim = &animation;
  auto* audio = v.zombie->object().getComponent<engine::AudioSource>();
  audio->setEnabled(false);
  v.w.frames(1);
  v.detector->isInFov = true;
  v.w.frames(1);
  EXPECT_EQ(animation.playing(), "run");
  EXPECT_TRUE(audio->enabled());
  SoundManager& sound = *Singleton<SoundManager>::Instance(*v.w.world);
  EXPECT_FLOAT_EQ(sound.effectsVolume(), 0.5f);
  bool stings = false;
  for (const auto& voice : sound.effectsPlayer()->voices()) stings = stings || voice.clip->name() == "sting";
  EXPECT_TRUE(stings);
  v.detector->isInFov = false;
  v.w.frames(1);
  EXPECT_EQ(animation.playing(), "walk");
  EXPECT_FALSE(audio->enabled());
  // Caught up with: "attack 3", the class-wide blindness, death 1.5 s on.
  v.w.placePlayer(v.zombie->transform().position() + Vec3{0.0f, 0.0f, 1.0f});
  v.detector->isInFov = true;
  v.w.frames(2);
  EXPECT_TRUE(v.zombie->over);
  EXPECT_EQ(animation.playing(), "attack 3");
  EXPECT_TRUE(FOVDetection1::over);
  v.w.seconds(1.45);
  EXPECT_EQ(v.w.walker->health, 100.0f);
  v.w.seconds(0.1);
  EXPECT_EQ(v.w.walker->health, 0.0f);
}

// The chase sting only starts when no effect sounds yet; the effects go to half volume
// either way.
TEST(HitModeZombies, TheClipVariantLeavesAnEffectAlreadySoundingAlone) {
  Variant<ZombieHandlerScript1> v(Vec3{0.0f, 0.0f, -12.0f});
  auto& clips = v.w.world->createObject("Clips").addComponent<AudioClipsSource>();
  clips.Sunspense = engine::AudioClip::fromSamples("sting", 22050, 1, std::vector<float>(22050 * 2, 0.25f));
  v.w.frames(1);
  SoundManager& sound = *Singleton<SoundManager>::Instance(*v.w.world);
  sound.PlayEffect(engine::AudioClip::fromSamples("door", 22050, 1, std::vector<float>(22050 * 2, 0.25f)));
  ASSERT_TRUE(sound.IsEffectsPlaying());
  v.detector->isInFov = true;
  v.w.frames(1);
  ASSERT_TRUE(v.zombie->running);
  for (const auto& voice : sound.effectsPlayer()->voices()) EXPECT_NE(voice.clip->name(), "sting");
  EXPECT_FLOAT_EQ(sound.effectsVolume(), 0.5f);
}

}  // namespace
}  // namespace game::testing
