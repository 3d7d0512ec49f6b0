/*
 * Pins down the behaviour of SoundManager, the singleton that owns one music player and one
 * effects player, and of the AudioClipsSource registry that feeds it. Requests arrive either
 * straight on the service or through playMusic and playEffect, which find both service and clip
 * themselves. Results are read from the players' voices, from the captured log, and from the peak
 * of the last mixed frame, so a test runs a frame before it reads a peak. Each SoundWorld is a run
 * of its own with its own store, service and clips.
 */
#include <gtest/gtest.h>

#include <string>

#include "SoundTestSupport.h"
#include "game/services/Sound.h"

namespace game::testing {
namespace {

TEST(SoundManager, WithNothingStoredBothPlayersSound) {
  SoundWorld game;
  playMusic(*game.world, &AudioClipsSource::MainMenuClip);
  playEffect(*game.world, &AudioClipsSource::grab);
  EXPECT_TRUE(game.sound().EnableSounds());
  ASSERT_TRUE(game.music().clip());
  EXPECT_EQ(game.music().clip()->name(), "menu");
  EXPECT_TRUE(game.music().isPlaying());
  EXPECT_TRUE(game.music().loop());
  EXPECT_EQ(game.effectClips(), std::vector<std::string>{"grab"});
  game.frames(1);
  // Both clips hold a constant 0.25, so the mix of the two peaks at 0.25 + 0.25 = 0.5; a single
  // one would give 0.25.
  EXPECT_NEAR(game.peak(), 0.5f, 1e-5) << "music and effect are heard together";
}

TEST(SoundManager, ItIsMadeOnceOnFirstUseAndSurvivesSceneChanges) {
  SoundWorld game;
  SoundManager* first = Singleton<SoundManager>::Instance(*game.world);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Singleton<SoundManager>::Instance(*game.world), first);
  EXPECT_EQ(first->object().name(), "(singleton) SoundManager");
  EXPECT_TRUE(first->object().survivesSceneChange());
  EXPECT_NE(first->effectsPlayer(), first->musicPlayer());
  EXPECT_EQ(&first->effectsPlayer()->object(), &first->object()) << "both players sit on the service's object";
  // One message although Instance was asked several times: only the call that creates the service
  // logs it.
  EXPECT_EQ(game.capture->count("game", "[Singleton] An instance of SoundManager is needed in the scene, so "
                                        "'(singleton) SoundManager' was created to survive scene changes."),
            1);
  // Clears the scene as a change would; the service's object has to be left alone, so the same
  // pointer comes back.
  game.world->destroySceneObjects();
  EXPECT_EQ(Singleton<SoundManager>::Instance(*game.world), first);
}

// The parameter is the text stored under sounds_settings_key before the service exists.
class StoredSwitch : public ::testing::TestWithParam<const char*> {};

TEST_P(StoredSwitch, OffSilencesEveryGuardedRequestButTheLoopingEffect) {
  SoundWorld game(GetParam());
  SoundManager& sound = game.sound();
  EXPECT_FALSE(sound.EnableSounds());
  sound.PlayBackgroundMusic(game.clips->MainMenuClip);
  sound.PlayEffect(game.clips->grab);
  sound.PlayVocal(game.clips->openDoor);
  // The same switch must hold for the free functions the game's callers use, not just for direct
  // calls on the service.
  playMusic(*game.world, &AudioClipsSource::LevelSelectionClip);
  playEffect(*game.world, &AudioClipsSource::openDoor);
  EXPECT_FALSE(game.music().isPlaying());
  EXPECT_FALSE(game.effects().isPlaying());

  // Passing the loop argument selects a request that does not look at the switch, so this clip
  // sounds although EnableSounds() is false.
  sound.PlayEffect(game.clips->Sunspense, true);
  EXPECT_EQ(game.effectClips(), std::vector<std::string>{"sting"});
  EXPECT_TRUE(game.effects().loop());
  // A stored "False" only clears the flag that guarded requests consult. Pause() goes further and
  // disables the players themselves, which is why the looping effect gets through here but nothing
  // does after Pause().
  EXPECT_TRUE(game.music().enabled()) << "the stored value leaves the players switched on";
}

// Letter case and surrounding white space, a trailing newline included, do not matter when the
// text is read.
INSTANTIATE_TEST_SUITE_P(Texts, StoredSwitch, ::testing::Values("False", "false", " false ", "FALSE\n"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // Names are built from the index because the texts contain spaces and a
                           // newline, which a test name may not.
                           return "Text" + std::to_string(info.index);
                         });

TEST(SoundManager, AStoredTextThatIsNoBooleanLeavesTheSoundOnAndSaysSo) {
  // Neither a number nor a near miss counts as a boolean; the sound stays on and the log quotes
  // the offending text.
  for (const char* stored : {"yes", "0", "Truee"}) {
    SoundWorld game(stored);
    EXPECT_TRUE(game.sound().EnableSounds()) << stored;
    EXPECT_TRUE(game.capture->contains("game", "sounds_settings_key holds \"" + std::string(stored) + "\""))
        << game.capture->text();
  }
  // Sound would be on for unreadable text too, so the absent log message is what proves that this
  // text was understood.
  SoundWorld on(" TRUE");
  EXPECT_TRUE(on.sound().EnableSounds());
  EXPECT_FALSE(on.capture->contains("game", "sounds_settings_key holds"));
}

TEST(SoundManager, TheMusicSwitchStopsTheMusicAndLeavesTheEffects) {
  SoundWorld game;
  SoundManager& sound = game.sound();
  sound.PlayBackgroundMusic(game.clips->MainMenuClip);
  // The name is overloaded: with an argument it sets the switch, without one it reads it.
  sound.MusicEnabled(false);
  EXPECT_FALSE(sound.MusicEnabled());
  EXPECT_FALSE(game.music().isPlaying()) << "stopped at once";
  sound.PlayBackgroundMusic(game.clips->LevelSelectionClip);
  sound.PlayEffect(game.clips->grab);
  EXPECT_FALSE(game.music().isPlaying());
  EXPECT_EQ(game.effectClips(), std::vector<std::string>{"grab"});

  sound.MusicEnabled(true);
  sound.EffectsEnabled(false);
  EXPECT_FALSE(sound.EffectsEnabled());
  // The grab started above has not played a single frame, so it cannot have ended by itself:
  // switching the effects off removed it.
  EXPECT_TRUE(game.effects().voices().empty());
  sound.PlayEffect(game.clips->grab);
  sound.PlayBackgroundMusic(game.clips->MainMenuClip);
  EXPECT_TRUE(game.effects().voices().empty());
  EXPECT_TRUE(game.music().isPlaying()) << "music is audible with the effects off";
}

TEST(SoundManager, TheMasterSwitchTurnsBothPlayersOffAndOn) {
  SoundWorld game;
  SoundManager& sound = game.sound();
  sound.PlayBackgroundMusic(game.clips->MainMenuClip);
  sound.Pause();
  EXPECT_FALSE(game.music().enabled());
  EXPECT_FALSE(game.effects().enabled());
  EXPECT_FALSE(game.music().isPlaying());
  // The two-argument form skips the switch even when loop is false. Only the disabled player keeps
  // this one silent.
  sound.PlayEffect(game.clips->grab, false);
  EXPECT_FALSE(game.effects().isPlaying()) << "even the unguarded request: its player is off";
  sound.Resume();
  EXPECT_TRUE(sound.EnableSounds());
  EXPECT_TRUE(game.music().enabled());
  sound.PlayEffect(game.clips->grab);
  EXPECT_TRUE(sound.IsEffectsPlaying());
}

TEST(SoundManager, TwoEffectsInQuickSuccessionSoundTogether) {
  SoundWorld game;
  playEffect(*game.world, &AudioClipsSource::grab);
  // A frame passes between the two requests, so the second arrives while the first, half a second
  // long, still sounds.
  game.frames(1);
  playEffect(*game.world, &AudioClipsSource::grab);
  EXPECT_EQ(game.effectClips(), (std::vector<std::string>{"grab", "grab"}));
  game.frames(1);
  EXPECT_NEAR(game.peak(), 0.5f, 1e-5);
  EXPECT_TRUE(game.sound().IsEffectsPlaying());
  // At 1/60 s a frame, 30 frames are the clip's 0.5 s. With the frame or two already played, the
  // older voice has had 32 frames and the newer 31, so both are past their end.
  game.frames(30);
  EXPECT_FALSE(game.sound().IsEffectsPlaying()) << "each plays once";
}

TEST(SoundManager, TheSameMusicTwiceStartsItAgainFromTheBeginning) {
  SoundWorld game;
  playMusic(*game.world, &AudioClipsSource::MainMenuClip);
  // Sixty frames bring the music to 1 s, well inside the ten-second clip, so the drop to zero
  // below comes from the restart and not from the loop.
  game.frames(60);
  EXPECT_NEAR(game.music().time(), 1.0f, 0.002f);
  playMusic(*game.world, &AudioClipsSource::MainMenuClip);
  EXPECT_FLOAT_EQ(game.music().time(), 0.0f);
  EXPECT_EQ(game.music().voices().size(), 1u);
  playMusic(*game.world, &AudioClipsSource::LevelSelectionClip);
  EXPECT_EQ(game.music().clip()->name(), "selection");
  EXPECT_EQ(game.music().voices().size(), 1u) << "the new music replaces the old";
}

TEST(SoundManager, VolumesAreKeptAtZeroOrMoreAndPlayedAtOneAtMost) {
  SoundWorld game;
  SoundManager& sound = game.sound();
  // Each case gives the volume asked for, the value the service remembers and the value its player
  // gets. 1.7 is remembered as 1.7 but played at 1.0, while -0.2 becomes 0 in both.
  const struct {
    float given;
    float kept;
    float played;
  } cases[] = {{-0.2f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}, {1.7f, 1.7f, 1.0f}, {1.0f, 1.0f, 1.0f}};
  for (const auto& c : cases) {
    // The setters and the getters differ only in the case of the first letter: EffectsVolume(x)
    // sets, effectsVolume() reads.
    sound.EffectsVolume(c.given);
    sound.MusicVolume(c.given);
    EXPECT_FLOAT_EQ(sound.effectsVolume(), c.kept) << c.given;
    EXPECT_FLOAT_EQ(game.effects().volume(), c.played) << c.given;
    EXPECT_FLOAT_EQ(sound.musicVolume(), c.kept) << c.given;
    EXPECT_FLOAT_EQ(game.music().volume(), c.played) << c.given;
  }
  sound.EffectsVolume(0.5f);
  sound.PlayEffect(game.clips->grab);
  game.frames(1);
  // The clip's 0.25 at a volume of 0.5 gives 0.125.
  EXPECT_NEAR(game.peak(), 0.125f, 1e-5) << "the effect plays at the player's volume";
}

TEST(SoundManager, EffectsVariantsReplaceOrStopWhatTheEffectsPlayerSounds) {
  SoundWorld game;
  SoundManager& sound = game.sound();
  sound.PlayEffect(game.clips->grab);
  // Unlike PlayEffect, which adds a voice, PlayVocal leaves only its own clip sounding. With null
  // it returns without touching what plays.
  sound.PlayVocal(game.clips->openDoor);
  EXPECT_EQ(game.effectClips(), std::vector<std::string>{"door"}) << "the vocal replaces what sounded";
  sound.PlayVocal(nullptr);
  EXPECT_EQ(game.effectClips(), std::vector<std::string>{"door"}) << "no clip, no change";
  // The door is sounding, not the grab passed here: the argument does not choose what is stopped.
  sound.StopEffect(game.clips->grab);
  EXPECT_FALSE(sound.IsEffectsPlaying()) << "whatever clip is given";
  sound.PlayEffect(nullptr);
  sound.PlayBackgroundMusic(nullptr);
  EXPECT_FALSE(sound.IsEffectsPlaying());
  EXPECT_FALSE(game.music().isPlaying());
}

TEST(SoundManager, PlayNeedsADefaultClip) {
  SoundWorld game;
  // With no default clip set, Play() logs the problem and starts nothing; once a default is set,
  // the same call loops it as music.
  game.sound().Play();
  EXPECT_EQ(game.capture->count("game", "Default Audio Clip is required for SoundManager "), 1);
  EXPECT_FALSE(game.music().isPlaying());
  game.sound().DefaultBGClip(game.clips->LevelSelectionClip);
  game.sound().Play();
  EXPECT_EQ(game.music().clip()->name(), "selection");
  EXPECT_TRUE(game.music().loop());
}

TEST(SoundManager, PersistSettingStoresTheMasterSwitchAsText) {
  SoundWorld game;
  game.sound().EnableSounds(false);
  game.sound().PersistSetting();
  // The stored words are "False" and "True" with a capital, which the reading side accepts, as the
  // stored-text tests show.
  EXPECT_EQ(game.store->getString("sounds_settings_key"), "False");
  game.sound().Resume();
  game.sound().PersistSetting();
  EXPECT_EQ(game.store->getString("sounds_settings_key"), "True");
}

TEST(SoundManager, AfterTheServiceIsDestroyedInstanceYieldsNothingForTheRestOfTheRun) {
  {
    SoundWorld game;
    SoundManager* sound = Singleton<SoundManager>::Instance(*game.world);
    sound->object().destroy();
    game.frames(1);
    EXPECT_EQ(Singleton<SoundManager>::Instance(*game.world), nullptr);
    EXPECT_EQ(game.capture->count("game", "[Singleton] Instance 'SoundManager' already destroyed on application "
                                          "quit. Won't create again - returning null."),
              1);
    // Callers must cope with a null service: both requests are dropped quietly.
    playEffect(*game.world, &AudioClipsSource::grab);
    playMusic(*game.world, &AudioClipsSource::MainMenuClip);
    // Asks the mixer directly, because the game.sound() helper dereferences Instance and would
    // crash on the null it now returns.
    EXPECT_EQ(game.world->system<engine::Audio>().mixer().voiceCount(), 0u);
    EXPECT_EQ(game.world->find("(singleton) SoundManager"), nullptr) << "none is made again";
  }
  // The first world ended with the block above. A new one must not inherit its "already destroyed"
  // state, or every later test in the process would be left without a service.
  SoundWorld nextRun;
  EXPECT_NE(Singleton<SoundManager>::Instance(*nextRun.world), nullptr) << "a new run starts with a service";
}

TEST(SoundManager, MoreThanOneLiveServiceIsReportedAndTheFirstOneIsUsed) {
  SoundWorld game;
  // Both are made before Instance is first asked, so the lookup finds two and takes the earlier
  // one, with an error in the log.
  auto& first = game.world->createObject("First").addComponent<SoundManager>();
  game.world->createObject("Second").addComponent<SoundManager>();
  EXPECT_EQ(Singleton<SoundManager>::Instance(*game.world), &first);
  EXPECT_EQ(game.capture->count("game", "[Singleton] Something went really wrong  - there should never be more than "
                                        "1 singleton! Reopening the scene might fix it."),
            1);
  // Finding too many must not lead to making yet another.
  EXPECT_EQ(game.world->find("(singleton) SoundManager"), nullptr);
}

TEST(SoundManager, OneLiveServiceInTheSceneIsTakenAsItIs) {
  SoundWorld game;
  auto& placed = game.world->createObject("Placed").addComponent<SoundManager>();
  EXPECT_EQ(Singleton<SoundManager>::Instance(*game.world), &placed);
  // The log says "(AudioSource)BG" although the object was created as "Placed": adding the service
  // renames its object.
  EXPECT_EQ(game.capture->count("game", "[Singleton] Using instance already created: (AudioSource)BG"), 1)
      << "its object carries the name its creation gave it";
}

TEST(SoundManager, CallersWithoutARegistryOrAClipMakeNoSound) {
  SoundWorld game;
  playEffect(*game.world, &AudioClipsSource::JumpScars);  // a field the scene left empty
  EXPECT_FALSE(game.sound().IsEffectsPlaying());
  // Now the registry itself goes, while the service stays alive; playMusic finds no clip to pass
  // on and must do nothing.
  game.clips->object().destroy();
  game.frames(1);
  playMusic(*game.world, &AudioClipsSource::MainMenuClip);
  EXPECT_FALSE(game.music().isPlaying());
}

TEST(AudioClipsSource, TheFirstLiveRegistryRegistersAndItsSlotFreesWithItsScene) {
  SoundWorld game;
  AudioClipsSource* first = game.clips;
  // The slot is already taken, so this registry does not displace the first.
  auto& second = game.world->createObject("Other clips").addComponent<AudioClipsSource>();
  EXPECT_EQ(AudioClipsSource::Instance.get(), first);
  first->object().destroy();
  game.frames(1);
  // The second registry is still alive but does not move up into the freed slot; only one created
  // afterwards claims it, as the third does.
  EXPECT_FALSE(AudioClipsSource::Instance) << "a destroyed registry counts as none";
  auto& third = game.world->createObject("Next scene's clips").addComponent<AudioClipsSource>();
  EXPECT_EQ(AudioClipsSource::Instance.get(), &third);
  (void)second;
}

}  // namespace
}  // namespace game::testing
