/*
 * Plays clips through an AudioSource in a stepped world and reads back its position, its list of
 * voices, and the mixer's peak and voice count. A source has at most one voice for its own clip,
 * started by play(), plus one for each one-shot that is still sounding. Several tests rely on the
 * order of that list: the own clip started first is voice 0 and one-shots follow. Expected
 * positions come from frame counts, 30 frames being half a second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "AudioTestSupport.h"
#include "engine/core/StateWriter.h"

namespace engine::testing {
namespace {

// The player's own clip sounding and, over it, a one-shot.
void playOwnAndOneShot(AudioSource& player, const AudioClipPtr& own, const AudioClipPtr& shot,
                       float shotVolume = 1.0f) {
  // The own clip has to start before the one-shot: callers read it as voices()[0] and the one-shot
  // as voices()[1].
  player.setClip(own);
  player.play();
  player.playOneShot(shot, shotVolume);
}

TEST(AudioSource, PlaysItsClipForItsLengthOnRealTimeEvenWhileTheGameIsPaused) {
  AudioWorld game;
  AudioSource& player = game.player();
  player.setClip(steadyClip("half", 0.5));
  game.world->time().setTimeScale(0.0f);
  player.play();
  EXPECT_TRUE(player.isPlaying());
  game.frames(15);
  EXPECT_TRUE(player.isPlaying());
  EXPECT_NEAR(player.time(), 0.25f, 0.002f);
  // 15 and 16 frames make 31, or about 0.517 s, just past the end of the 0.5 s clip.
  game.frames(16);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_FLOAT_EQ(player.time(), 0.0f) << "a finished clip is back at the start";
}

TEST(AudioSource, OneShotsOverlapWhatSoundsAndStopEndsThemAll) {
  AudioWorld game;
  AudioSource& player = game.player();
  // At a level of 0.25 the three sounds add up to 0.625, so the peak can be compared with a plain
  // sum.
  const AudioClipPtr click = steadyClip("click", 0.2, 0.25f);
  const AudioClipPtr drone = steadyClip("drone", 2.0, 0.25f);
  player.setClip(drone);
  player.setLoop(true);
  player.play();
  player.playOneShot(click);
  player.playOneShot(click, 0.5f);
  game.frames(1);
  ASSERT_EQ(player.voices().size(), 3u);
  EXPECT_EQ(player.voices()[0].clip, drone);
  EXPECT_FALSE(player.voices()[0].oneShot);
  EXPECT_FLOAT_EQ(player.voices()[2].volume, 0.5f);
  EXPECT_NEAR(game.audio().lastPeak(), 0.25f + 0.25f + 0.125f, 1e-5) << "the three sound together";

  game.frames(13);  // the clicks end after 0.2 s; the loop goes on
  EXPECT_EQ(player.voices().size(), 1u);
  EXPECT_TRUE(player.isPlaying());

  // Started right before stop(), so that there is both a loop and a one-shot to end.
  player.playOneShot(click);
  player.stop();
  EXPECT_TRUE(player.voices().empty());
  EXPECT_FALSE(player.isPlaying());
}

TEST(AudioSource, PlayAgainRestartsTheOwnClipFromTheBeginning) {
  AudioWorld game;
  AudioSource& player = game.player();
  player.setClip(steadyClip("long", 3.0));
  player.play();
  game.frames(30);
  EXPECT_NEAR(player.time(), 0.5f, 0.002f);
  player.play();
  EXPECT_FLOAT_EQ(player.time(), 0.0f);
  EXPECT_EQ(player.voices().size(), 1u) << "the own clip sounds once, not twice";
}

TEST(AudioSource, PauseHoldsThePositionUntilUnpaused) {
  AudioWorld game;
  AudioSource& player = game.player();
  playOwnAndOneShot(player, steadyClip("long", 3.0), steadyClip("shot", 1.0));
  game.frames(30);
  player.pause();
  EXPECT_FALSE(player.isPlaying());
  EXPECT_TRUE(player.isPaused());
  game.frames(30);
  EXPECT_NEAR(player.time(), 0.5f, 0.002f);
  // Pausing holds the one-shot as well as the own clip.
  EXPECT_NEAR(player.voices()[1].seconds, 0.5, 0.002);
  player.unPause();
  game.frames(30);
  // 0.5 s before the pause and 0.5 s after it; the 30 paused frames add nothing.
  EXPECT_NEAR(player.time(), 1.0f, 0.002f);
  EXPECT_TRUE(player.isPlaying());
}

TEST(AudioSource, APlayerSwitchedOffMakesNoSound) {
  AudioWorld game;
  AudioSource& player = game.player();
  const AudioClipPtr clip = steadyClip("long", 3.0);
  // Otherwise switching the player on again below would itself start the clip.
  player.setPlayOnAwake(false);
  playOwnAndOneShot(player, clip, clip);
  player.setEnabled(false);
  EXPECT_TRUE(player.voices().empty()) << "switching off stops what sounds";
  player.play();
  player.playOneShot(clip);
  EXPECT_FALSE(player.isPlaying()) << "requests to a player that is off are dropped";

  // Enabled again, so that the inactive object is the only thing keeping the player off.
  player.setEnabled(true);
  player.object().setActive(false);
  player.play();
  EXPECT_FALSE(player.isPlaying()) << "an inactive object's player is off too";
  EXPECT_EQ(game.audio().mixer().voiceCount(), 0u);
}

TEST(AudioSource, PlayOnAwakeStartsTheOwnClipEachTimeThePlayerIsSwitchedOn) {
  AudioWorld game;
  AudioSource& player = game.player();
  player.setClip(steadyClip("music", 3.0));
  player.setLoop(true);
  // The clip was set after the player was created, so it takes switching off and on to start it.
  player.setEnabled(false);
  player.setEnabled(true);
  EXPECT_TRUE(player.isPlaying());
  EXPECT_TRUE(player.voices()[0].loop);

  player.setPlayOnAwake(false);
  player.setEnabled(false);
  player.setEnabled(true);
  EXPECT_FALSE(player.isPlaying());
}

TEST(AudioSource, ADifferentClipStopsTheOwnSoundAndTheSameOneLeavesIt) {
  AudioWorld game;
  AudioSource& player = game.player();
  const AudioClipPtr first = steadyClip("first", 3.0);
  // Both voices use the same clip, so the own sound must be told from the one-shot by its voice,
  // not by its clip.
  playOwnAndOneShot(player, first, first);
  game.frames(10);
  player.setClip(first);
  // Ten frames are about 0.167 s; setting the same clip again must not send it back to 0.
  EXPECT_GT(player.time(), 0.1f);
  player.setClip(steadyClip("second", 3.0));
  EXPECT_FLOAT_EQ(player.time(), 0.0f);
  ASSERT_EQ(player.voices().size(), 1u) << "the one-shot keeps sounding";
  EXPECT_TRUE(player.voices()[0].oneShot);
}

TEST(AudioSource, VolumeStaysWithinZeroAndOneAndReachesWhatSounds) {
  AudioWorld game;
  AudioSource& player = game.player();
  playOwnAndOneShot(player, steadyClip("long", 3.0), steadyClip("shot", 3.0), 0.5f);
  const struct {
    float given;
    // Values outside the range go to its nearer end, and not-a-number, which no comparison can
    // place, comes out as 1.0. The last case matters after the loop too: it leaves the player at
    // 0.8.
    float kept;
  } cases[] = {{0.4f, 0.4f}, {-0.2f, 0.0f}, {1.7f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 1.0f}, {0.8f, 0.8f}};
  for (const auto& c : cases) {
    player.setVolume(c.given);
    EXPECT_FLOAT_EQ(player.volume(), c.kept) << "given " << c.given;
    EXPECT_FLOAT_EQ(player.voices()[0].volume, c.kept) << "given " << c.given;
  }
  // The one-shot was started at 0.5 and follows the player's volume: 0.5 * 0.8 = 0.4.
  EXPECT_FLOAT_EQ(player.voices()[1].volume, 0.4f) << "a one-shot keeps its half of the player's volume";
}

TEST(AudioSource, TheStateDumpShowsWhatSounds) {
  AudioWorld game;
  AudioSource& player = game.player();
  playOwnAndOneShot(player, steadyClip("music", 3.0), steadyClip("door", 1.0));
  StateWriter written;
  player.dumpState(written);
  nlohmann::json out = nlohmann::json::parse(written.dump());
  EXPECT_EQ(out["clip"], "music");
  EXPECT_EQ(out["playing"], true);
  // Only the one-shot is listed here; the own clip is reported under "clip".
  EXPECT_EQ(out["oneShots"], nlohmann::json::array({"door"}));
}

TEST(AudioSource, DestroyingThePlayerEndsItsSounds) {
  AudioWorld game;
  AudioSource& player = game.player();
  player.setClip(steadyClip("music", 3.0));
  player.play();
  player.object().destroy();
  game.frames(1);
  // Asked of the mixer, because the player must not be touched once its object is destroyed.
  EXPECT_EQ(game.audio().mixer().voiceCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
