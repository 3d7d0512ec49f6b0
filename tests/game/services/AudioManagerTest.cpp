/*
 * Exercises AudioManager in a running world: its single-instance rule, the sound and music
 * switches with their button sprites, and the players it handles, SfxSource for effects,
 * SoundSource for music and extra ones handed in by the caller. Frames serve as the clock at 60 to
 * the second, so 60 frames put playback at 1.0 and 30 at 0.5. IsSoundOn and IsMusicOn are static
 * and outlive a world, so a test that switches one off switches it on again before it ends.
 */
#include <gtest/gtest.h>

#include "SoundTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/services/AudioManager.h"

namespace game::testing {
namespace {

// A world with one manager and a button for each switch. The sprite names are set after the
// manager is added, so they have to be read when a switch is toggled, not when the manager is
// created.
struct AudioManagerWorld : GameWorld {
  AudioManager* manager = nullptr;
  engine::Button* soundButton = nullptr;
  engine::Button* musicButton = nullptr;

  AudioManagerWorld() {
    manager = &world->createObject("Audio").addComponent<AudioManager>();
    manager->SoundBtnEnabledImage = "sound-on";
    manager->SoundBtnDisabledImage = "sound-off";
    manager->MusicBtnEnabledImage = "music-on";
    manager->MusicBtnDisabledImage = "music-off";
    soundButton = &addButton("Sound");
    musicButton = &addButton("Music");
  }
  // The Image sits on the button's own object, because sprite() reads it through targetImage(),
  // which is not set by hand here.
  engine::Button& addButton(const std::string& name) {
    engine::Object& object = world->createObject(name);
    object.addComponent<engine::Image>();
    return object.addComponent<engine::Button>();
  }
  static std::string sprite(engine::Button* button) { return button->targetImage()->sprite(); }
};

TEST(AudioManager, TheFirstManagerStaysForTheRunAndACopyRemovesItself) {
  AudioManagerWorld game;
  EXPECT_EQ(AudioManager::Instance.get(), game.manager);
  EXPECT_TRUE(game.manager->object().survivesSceneChange());
  // Held by Ref, which tests false once its object is destroyed; a plain pointer could not be
  // asked.
  engine::Ref<engine::Object> copy = &game.world->createObject("Copy");
  copy->addComponent<AudioManager>();
  // The copy is looked for only after a frame has run, which gives its removal time to take
  // effect.
  game.frames(1);
  EXPECT_FALSE(copy) << "the copy is gone";
  EXPECT_EQ(AudioManager::Instance.get(), game.manager);
}

// No frames run in this test, so the two-second clip cannot end by itself and isPlaying() changes
// only through the calls made here.
TEST(AudioManager, SwitchingSoundOffAndOnStartsAndStopsNothing) {
  AudioManagerWorld game;
  const engine::AudioClipPtr shot = testClip("shot", 2.0);
  game.manager->PlaySingleSfx(shot, 0.8f);
  ASSERT_TRUE(game.manager->SfxSource);
  EXPECT_TRUE(game.manager->SfxSource->isPlaying());
  EXPECT_FLOAT_EQ(game.manager->SfxSource->volume(), 0.8f);
  EXPECT_EQ(game.manager->SfxSource->object().name(), "shot") << "the player is named after its clip";
  EXPECT_EQ(game.manager->SfxSource->object().parent(), &game.manager->object());

  game.manager->SoundToggling(game.soundButton);
  EXPECT_FALSE(AudioManager::IsSoundOn);
  EXPECT_EQ(AudioManagerWorld::sprite(game.soundButton), "sound-off");
  EXPECT_TRUE(game.manager->SfxSource->isPlaying()) << "what sounds goes on";
  // The switch left the player sounding, so it is stopped first; otherwise the check below could
  // not tell whether PlaySingleSfx had started it.
  game.manager->StopSFx();
  game.manager->PlaySingleSfx(shot, 0.8f);
  EXPECT_FALSE(game.manager->SfxSource->isPlaying()) << "with sound off it is only set up";
  EXPECT_TRUE(game.manager->SfxSource->loop());

  game.manager->SoundToggling(game.soundButton);
  EXPECT_TRUE(AudioManager::IsSoundOn);
  EXPECT_EQ(AudioManagerWorld::sprite(game.soundButton), "sound-on");
  EXPECT_FALSE(game.manager->SfxSource->isPlaying()) << "switching on starts nothing either";
}

TEST(AudioManager, SwitchingMusicOffPausesItAndOnStartsThePlayerAgain) {
  AudioManagerWorld game;
  game.manager->PlaySingleBg(testClip("theme", 10.0), 0.6f, true);
  engine::AudioSource* music = game.manager->SoundSource.get();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(music->loop());
  game.frames(60);

  game.manager->MusicToggling(game.musicButton);
  EXPECT_FALSE(AudioManager::IsMusicOn);
  EXPECT_EQ(AudioManagerWorld::sprite(game.musicButton), "music-off");
  EXPECT_TRUE(music->isPaused());
  // Had the music gone on, these thirty frames would have taken it from 1.0 to 1.5.
  game.frames(30);
  EXPECT_NEAR(music->time(), 1.0f, 0.002f) << "paused where it was";

  game.manager->MusicToggling(game.musicButton);
  EXPECT_TRUE(AudioManager::IsMusicOn);
  EXPECT_EQ(AudioManagerWorld::sprite(game.musicButton), "music-on");
  EXPECT_TRUE(music->isPlaying());
}

TEST(AudioManager, PlaySingleBgStartsFromTheTopOrResumesWhereItWasPaused) {
  AudioManagerWorld game;
  const engine::AudioClipPtr theme = testClip("theme", 10.0);
  game.manager->PlaySingleBg(theme, 1.0f, true);
  game.frames(60);
  // Keeps the position, here 1.0 after sixty frames, so the same clip can go on from there.
  game.manager->StopSingle();
  game.manager->PlaySingleBg(theme, 1.0f, true);
  EXPECT_TRUE(game.manager->SoundSource->isPlaying());
  EXPECT_NEAR(game.manager->SoundSource->time(), 1.0f, 0.002f) << "resumed, not restarted";

  // A different clip does not inherit the old one's position of 1.0.
  game.manager->PlaySingleBg(testClip("other", 10.0), 1.0f, false);
  EXPECT_FLOAT_EQ(game.manager->SoundSource->time(), 0.0f) << "a new clip starts from its top";
  EXPECT_EQ(game.manager->SoundSource->clip()->name(), "other");

  // Set directly and not through MusicToggling, so nothing pauses the player; it is stopped by
  // hand before the next call is judged.
  AudioManager::IsMusicOn = false;
  game.manager->SoundSource->stop();
  game.manager->PlaySingleBg(theme, 0.3f, false);
  EXPECT_FALSE(game.manager->SoundSource->isPlaying()) << "music off: only set up";
  EXPECT_TRUE(game.manager->SoundSource->loop());
  // Static, so it is put back for the tests that run after this one.
  AudioManager::IsMusicOn = true;
}

// The player keeps its own clip and volume; the call only starts it if it is silent.
TEST(AudioManager, PlayOnShotRestartsOnlyAPlayerThatIsSilent) {
  AudioManagerWorld game;
  engine::AudioSource& extra = game.world->createObject("Extra").addComponent<engine::AudioSource>();
  extra.setClip(testClip("held", 3.0));
  game.manager->PlayOnShot(testClip("ignored", 1.0), 0.1f, &extra);
  EXPECT_TRUE(extra.isPlaying());
  EXPECT_EQ(extra.clip()->name(), "held") << "the clip given is not applied";
  EXPECT_FLOAT_EQ(extra.volume(), 1.0f) << "nor the volume";
  game.frames(30);
  // Thirty frames in, a restart would read 0 instead of 0.5. A null clip does no harm because the
  // clip is not used.
  game.manager->PlayOnShot(nullptr, 1.0f, &extra);
  EXPECT_NEAR(extra.time(), 0.5f, 0.002f) << "a sounding player is left alone";
  game.manager->StopExtraSFx(&extra);
  EXPECT_FALSE(extra.isPlaying());
  // A null player must be accepted: the call has only to return.
  game.manager->StopExtraSFx(nullptr);
}

// The flag decides whether a newly made player is spatial. Given an existing player, the call
// hands back that same pointer, even with a different flag.
TEST(AudioManager, CheckNullAudioSourceMakesAPlayerOnlyWhenThereIsNone) {
  AudioManagerWorld game;
  engine::AudioSource* made = game.manager->CheckNullAudioSource(nullptr, true);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->spatial());
  EXPECT_EQ(made->object().parent(), &game.manager->object());
  EXPECT_EQ(game.manager->CheckNullAudioSource(made, false), made);
  EXPECT_FALSE(game.manager->CheckNullAudioSource(nullptr, false)->spatial());
}

TEST(AudioManager, ResumeBgSoundStartsTheMusicWhenItIsSilent) {
  AudioManagerWorld game;
  game.manager->ResumeBgSound();  // no music player yet: nothing to do
  EXPECT_FALSE(game.manager->SoundSource);
  game.manager->PlaySingleBg(testClip("theme", 10.0), 1.0f, true);
  // Stopped, not merely paused, so ResumeBgSound has to start a silent player again.
  game.manager->SoundSource->stop();
  game.manager->ResumeBgSound();
  EXPECT_TRUE(game.manager->SoundSource->isPlaying());
}

}  // namespace
}  // namespace game::testing
