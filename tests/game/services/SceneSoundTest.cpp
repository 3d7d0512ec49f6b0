/*
 * Loads the game's real scenes and checks that each one listed brings a full set of clips and can
 * be heard. Every table entry gets a fresh world. Loading the scene has to come first, because the
 * clips are looked up through the static AudioClipsSource::Instance, which the scene's registry
 * fills. Playback then goes through playMusic and playEffect to the one SoundManager, whose
 * players are inspected directly. The last test changes scene within one world to show that the
 * service stays while the clips are looked up afresh.
 */
#include <gtest/gtest.h>

#include <string>

#include "SoundTestSupport.h"
#include "engine/core/Scenes.h"
#include "game/services/Sound.h"

namespace game::testing {
namespace {

// The scenes that make sound, and the music each plays when it starts.
const struct {
  const char* scene;
  // A pointer to member rather than a clip: clips exist only once a scene is loaded, so the field
  // is resolved against whatever registry is live at that moment.
  engine::AudioClipPtr AudioClipsSource::*music;
  const char* musicFile;
} kSoundScenes[] = {
    {"MainMenu", &AudioClipsSource::MainMenuClip, "menu_music"},
    {"LevelSelection", &AudioClipsSource::LevelSelectionClip, "selection_music"},
    {"Shop", &AudioClipsSource::LevelSelectionClip, "selection_music"},
    {"GamePlay 1", &AudioClipsSource::GamePlayClip, "gameplay_ambience"},
};

TEST(SceneSound, EachSceneThatMakesSoundCarriesEveryClipOfTheGame) {
  for (const auto& entry : kSoundScenes) {
    GameWorld game(realScenes());
    ASSERT_TRUE(game.world->scenes().load(entry.scene)) << game.world->scenes().lastError();
    ASSERT_TRUE(AudioClipsSource::Instance) << entry.scene << " has no clip registry";
    for (const auto& field : AudioClipsSource::clipFields()) {
      // Applies the listed member pointer to the live registry, so a field added to clipFields()
      // is checked here with no change to the test.
      const engine::AudioClipPtr& clip = AudioClipsSource::Instance.get()->*field.member;
      ASSERT_TRUE(clip) << entry.scene << " leaves " << field.name << " empty";
      EXPECT_EQ(clip->sampleRate(), 22050) << field.name;
      EXPECT_GT(clip->seconds(), 0.05) << field.name;
    }
  }
}

TEST(SceneSound, AScenePlaysItsMusicAndEffectsThroughTheOneService) {
  for (const auto& entry : kSoundScenes) {
    GameWorld game(realScenes());
    ASSERT_TRUE(game.world->scenes().load(entry.scene)) << game.world->scenes().lastError();
    game.frames(1);
    playMusic(*game.world, entry.music);
    playEffect(*game.world, &AudioClipsSource::GenericButtonClip);
    playEffect(*game.world, &AudioClipsSource::openDoor);
    SoundManager* sound = Singleton<SoundManager>::Instance(*game.world);
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(sound->musicPlayer()->clip());
    EXPECT_EQ(sound->musicPlayer()->clip()->name(), entry.musicFile) << entry.scene;
    EXPECT_TRUE(sound->musicPlayer()->isPlaying()) << entry.scene;
    const auto effects = sound->effectsPlayer()->voices();
    // Two voices show that the second effect joined the first instead of replacing it.
    ASSERT_EQ(effects.size(), 2u) << entry.scene;
    EXPECT_EQ(effects[0].clip->name(), "click_button");
    EXPECT_EQ(effects[1].clip->name(), "door_open");
    game.frames(6);
    EXPECT_GT(game.world->system<engine::Audio>().lastPeak(), 0.01f) << entry.scene << ": the mix is silent";
    // Six frames of 1/60 s make 0.1 s. The single frame run after loading does not count, because
    // the music had not been asked for yet.
    EXPECT_NEAR(sound->musicPlayer()->time(), 0.1f, 0.002f) << entry.scene;
  }
}

TEST(SceneSound, TheServiceAndItsMusicOutliveASceneChange) {
  GameWorld game(realScenes());
  ASSERT_TRUE(game.world->scenes().load("MainMenu"));
  playMusic(*game.world, &AudioClipsSource::MainMenuClip);
  SoundManager* sound = Singleton<SoundManager>::Instance(*game.world);
  ASSERT_TRUE(game.world->scenes().load("LevelSelection"));
  game.frames(1);
  EXPECT_EQ(Singleton<SoundManager>::Instance(*game.world), sound);
  EXPECT_TRUE(sound->musicPlayer()->isPlaying()) << "the menu music plays on until the next scene asks for its own";
  ASSERT_TRUE(AudioClipsSource::Instance);
  EXPECT_EQ(AudioClipsSource::Instance->object().name(), "AudioClipsSource");
  playMusic(*game.world, &AudioClipsSource::LevelSelectionClip);
  EXPECT_EQ(sound->musicPlayer()->clip()->name(), "selection_music");
}

}  // namespace
}  // namespace game::testing
