/*
 * Runs the player's heartbeat and a zombie's groans in a stepped world and judges them by their
 * counters and sounding voices. The heartbeat test links three parts: a detector on a zombie
 * decides whether the player is seen, that drives the fear, and the fear drives how fast and how
 * loudly the heart beats. Moving the player in and out of view is the only input it needs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "game/actors/FOVDetection1.h"
#include "game/actors/Heartbeat.h"
#include "game/actors/ZombieGroans.h"
#include "tests/game/actors/DetectorTestSupport.h"

namespace game::testing {
namespace {

// A mono clip with a constant level of 0.1 at 22050 samples a second; the default 0.2 s gives 4410
// samples.
engine::AudioClipPtr clip(const char* name, double seconds = 0.2) {
  return engine::AudioClip::fromSamples(name, 22050, 1, std::vector<float>(static_cast<std::size_t>(seconds * 22050), 0.1f));
}

// A zombie at the origin looking along -z, its eyes on whoever is named "FPS Player".
FOVDetection1& addEyes(DetectorWorld& w) {
  engine::Object& zombie = w.world->createObject("Zombie");
  engine::Object& eye = w.world->createObject("Eye", &zombie);
  eye.transform().setLocalPosition(engine::Vec3(0, 1.5f, 0));
  auto& eyes = zombie.addComponent<FOVDetection1>();
  eyes.maxAngle = 45.0f;
  eyes.maxRadius = 15.0f;
  eyes.raycastPoint = &eye;
  return eyes;
}

// Borrowed pointers; the components belong to the player object in the world and are valid only
// while it lives.
struct HeartOfThePlayer {
  Heartbeat* heart;
  engine::AudioSource* ears;
};

HeartOfThePlayer addHeart(DetectorWorld& w) {
  auto& ears = w.player->addComponent<engine::AudioSource>();
  auto& heart = w.player->addComponent<Heartbeat>();
  heart.beat = clip("heartbeat");
  return {&heart, &ears};
}

// A snapshot of the voices sounding at this moment, 0 when there are none.
float loudestBeat(const engine::AudioSource& ears) {
  float loudest = 0.0f;
  for (const engine::SoundingVoice& voice : ears.voices()) loudest = std::max(loudest, voice.volume);
  return loudest;
}

// The player is moved from out of sight to in view and back, with fear sampled along the way. It
// has to change gradually in both directions and stop exactly at 0 and 1.
TEST(Heartbeat, RisesWhileAZombieSeesThePlayerAndEbbsWhenNoneDoes) {
  DetectorWorld w;
  addEyes(w);
  auto [heart, ears] = addHeart(w);
  w.placePlayer(engine::Vec3(0, 1.5f, 20));  // behind the zombie, out of reach
  w.seconds(2.0);
  EXPECT_FLOAT_EQ(heart->fear(), 0.0f);
  EXPECT_EQ(heart->beats(), 0) << "a calm heart is not heard";

  w.placePlayer(engine::Vec3(0, 1.5f, -8));  // in front of its eyes
  w.seconds(1.0);
  const int firstSecond = heart->beats();
  const float firstFear = heart->fear();
  const float firstLoudness = loudestBeat(*ears);
  EXPECT_GT(firstSecond, 0) << "the first fright beats at once";
  EXPECT_GT(firstFear, 0.2f);
  // Together with the first second this makes 3.5 s in view, enough for fear to reach its ceiling,
  // so the next second is measured at the full rate.
  w.seconds(2.5);
  EXPECT_FLOAT_EQ(heart->fear(), 1.0f);
  const int before = heart->beats();
  w.seconds(1.0);
  EXPECT_GT(heart->beats() - before, firstSecond) << "it beats faster the longer the player is seen";
  EXPECT_GE(heart->rate(), 149.0f);
  EXPECT_GT(loudestBeat(*ears), firstLoudness) << "and louder";

  w.placePlayer(engine::Vec3(0, 1.5f, 20));
  // Two samples of the descent: after 3 s fear is lower but not gone, after 7 s it is exactly 0.
  w.seconds(3.0);
  EXPECT_LT(heart->fear(), 0.6f);
  EXPECT_GT(heart->fear(), 0.0f);
  w.seconds(4.0);
  EXPECT_FLOAT_EQ(heart->fear(), 0.0f);
  const int calm = heart->beats();
  w.seconds(2.0);
  EXPECT_EQ(heart->beats(), calm) << "calm again, the heart is not heard";
}

// With waits of 1 to 2 s, ten seconds hold at least 10 / 2 = 5 and at most 10 / 1 = 10 groans,
// whatever waits are drawn.
TEST(ZombieGroans, GroanFromTheZombiesOwnPlayerUntilItIsSwitchedOff) {
  DetectorWorld w;
  engine::Object& zombie = w.world->createObject("Zombie");
  auto& voice = zombie.addComponent<engine::AudioSource>();
  voice.setSpatial(true);
  auto& groans = zombie.addComponent<ZombieGroans>();
  groans.groans = {clip("zombie_groan_1"), clip("zombie_groan_2")};
  groans.shortestWait = 1.0f;
  groans.longestWait = 2.0f;
  w.seconds(10.0);
  EXPECT_GE(groans.groaned(), 5);
  EXPECT_LE(groans.groaned(), 10);
  // Only the AudioSource is switched off; the groaning component stays enabled and must notice by
  // itself. Six seconds is three times the longest wait, so a groan would have come due.
  voice.setEnabled(false);
  const int before = groans.groaned();
  w.seconds(6.0);
  EXPECT_EQ(groans.groaned(), before) << "a chasing story zombie's switched-off player is silent";
}

}  // namespace
}  // namespace game::testing
