/*
 * Checks a one-time scripted scare by sending trigger entries straight to it and reading the
 * results off the world. A shared fixture builds the scare with its props, a sound clip and a
 * listener that counts firings. The tests then cover the timed course of the effects, who may set
 * them off, and when the phone rumbles. Each scenario builds a fresh fixture, because a moment
 * that has fired stays fired.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Transform.h"
#include "engine/platform/HapticSettings.h"
#include "engine/platform/RecordingPlatform.h"
#include "game/actors/ScriptedMoment.h"
#include "game/services/AudioClipsSource.h"
#include "game/services/SoundManager.h"
#include "tests/game/GameTestSupport.h"

namespace game::testing {
namespace {

// A scare with every part: a figure that shows, a lamp that goes out, a crate that falls and a
// binding of its own; the scare clip in the registry.
struct Scare {
  // Must stay the first member: members are initialised in declaration order, and the object
  // pointers below are created from its world.
  GameWorld w;
  engine::Object* figure = &w.world->createObject("Figure");
  engine::Object* lamp = &w.world->createObject("Lamp");
  engine::Object* crate = &w.world->createObject("Crate");
  engine::Object* player = &w.world->createObject("FPS Player");
  ScriptedMoment* moment = nullptr;
  int bound = 0;

  Scare() {
    auto& clips = w.world->createObject("Clips").addComponent<AudioClipsSource>();
    // 8000 samples at 8000 Hz make one second of sound, so the clip is still playing when a test
    // counts voices right after the trigger.
    clips.JumpScars = engine::AudioClip::fromSamples("JumpScars", 8000, 1, std::vector<float>(8000, 0.1f));
    figure->setActive(false);
    crate->transform().setLocalPosition({0.0f, 4.0f, 0.0f});
    player->setTag("Player");
    moment = &w.world->createObject("Volume").addComponent<ScriptedMoment>();
    moment->appear = figure;
    moment->appearSeconds = 1.0f;
    moment->lightOut = lamp;
    moment->mover = crate;
    moment->moveTo = {0.0f, 0.5f, 0.0f};
    moment->moveSeconds = 0.5f;
    // The listener holds this fixture's address, so a Scare has to stay where it was built.
    moment->onEnter.addListener([this] { ++bound; });
    w.frames(1);
  }
  void enter(engine::Object& who) { w.world->dispatchTriggerEnter(moment->object(), who); }
  int scaresSounding() const {
    int count = 0;
    for (const auto& voice : Singleton<SoundManager>::Instance(*w.world)->effectsPlayer()->voices()) {
      if (voice.clip != nullptr && voice.clip->name() == "JumpScars") ++count;
    }
    return count;
  }
};

TEST(ScriptedMoment, ThePlayerWalkingInFiresEveryPartOnce) {
  Scare scare;
  scare.enter(*scare.player);
  EXPECT_TRUE(scare.moment->fired());
  EXPECT_TRUE(scare.figure->activeSelf());
  EXPECT_FALSE(scare.lamp->activeSelf());
  EXPECT_EQ(scare.bound, 1);
  EXPECT_EQ(scare.scaresSounding(), 1);

  // Halfway through the 0.5 s move, so the height must lie strictly between 4 and 0.5.
  scare.w.seconds(0.25);
  const float falling = scare.crate->transform().localPosition().y;
  EXPECT_LT(falling, 4.0f);
  EXPECT_GT(falling, 0.5f) << "a fall takes its time";
  // Now 0.6 s in: past the 0.5 s move, but short of the figure's 1 s.
  scare.w.seconds(0.35);
  EXPECT_NEAR(scare.crate->transform().localPosition().y, 0.5f, 1e-4f);
  EXPECT_TRUE(scare.figure->activeSelf());
  // 1.1 s in total, just past the figure's 1 s.
  scare.w.seconds(0.5);
  EXPECT_FALSE(scare.figure->activeSelf()) << "the figure is gone a second after it showed";

  // Once only: walking in again does nothing.
  scare.lamp->setActive(true);
  // With the lamp relit, a second firing would show by putting it out again.
  scare.enter(*scare.player);
  EXPECT_TRUE(scare.lamp->activeSelf());
  EXPECT_FALSE(scare.figure->activeSelf());
  EXPECT_EQ(scare.bound, 1);
}

TEST(ScriptedMoment, NobodyButThePlayerFiresIt) {
  Scare scare;
  // "Player2" makes sure that a tag merely beginning with "Player" is not enough.
  for (const char* tag : {"Enemy", "Untagged", "Player2"}) {
    engine::Object& other = scare.w.world->createObject(std::string("Walker ") + tag);
    other.setTag(tag);
    scare.enter(other);
  }
  EXPECT_FALSE(scare.moment->fired());
  EXPECT_FALSE(scare.figure->activeSelf());
  EXPECT_TRUE(scare.lamp->activeSelf());
  EXPECT_EQ(scare.bound, 0);
  EXPECT_EQ(scare.scaresSounding(), 0);
}

// A scare jolts the phone once, with its sound; a quiet moment (no scare) and a player who
// switched rumble off get none.
TEST(ScriptedMoment, AScareJoltsThePhoneOnceUnlessItIsQuietOrRumbleIsOff) {
  struct Case {
    const char* name;
    bool playScare;
    bool rumbleOn;
    std::size_t rumbles;
  };
  for (const Case& c : {Case{"scare", true, true, 1}, Case{"quiet moment", false, true, 0},
                        Case{"rumble off", true, false, 0}}) {
    SCOPED_TRACE(c.name);
    Scare scare;
    engine::RecordingPlatform& platform = engine::RecordingPlatform::install(*scare.w.world);
    scare.w.store->setInt(engine::haptics::kEnabledKey, c.rumbleOn ? 1 : 0);
    scare.moment->playScare = c.playScare;
    scare.enter(*scare.player);
    // The second entry would bring the count to 2 if the jolt could repeat.
    scare.enter(*scare.player);
    EXPECT_EQ(platform.rumbles.size(), c.rumbles);
  }
}

}  // namespace
}  // namespace game::testing
