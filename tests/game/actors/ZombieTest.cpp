#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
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

// The latest story zombie created is the registered one: the detector goes blind on its
// over alone, and any story zombie's kill stops its agent.
TEST_F(StoryZombie, TheLatestCreatedIsTheRegisteredOne) {
  ZombieHandlerScript& first = make(Vec3{-4.0f, 0.0f, -12.0f});
  ZombieHandlerScript& second = w.zombie<ZombieHandlerScript>(Vec3{4.0f, 0.0f, -12.0f});
  EXPECT_EQ(ZombieHandlerScript::instance.get(), &second);
  detector->maxAngle = 180.0f;
  detector->maxRadius = 30.0f;
  detector->setEnabled(true);
  w.frames(1);
  ASSERT_TRUE(detector->isInFov);
  first.over = true;
  w.frames(1);
  EXPECT_TRUE(detector->isInFov) << "an unregistered zombie's over";
  second.over = true;
  w.frames(1);
  EXPECT_FALSE(detector->isInFov);
  first.Kill();
  EXPECT_FALSE(second.agent->enabled()) << "the registered zombie's agent";
  EXPECT_TRUE(first.agent->enabled());
  EXPECT_FALSE(first.enabled());
  EXPECT_TRUE(second.enabled());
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
