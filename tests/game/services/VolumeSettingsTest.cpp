/*
 * Follows the player's volume settings from the store to what is heard. Volumes are stored as
 * percentages, read back clamped to 0..100, and handed to the mixer as group gains of 0..1, either
 * when the sound service comes to life or by applyVolumeSettings. Each group scales only its own
 * sources, and the service's on/off switches work separately from the gains. The tests read both
 * the gains and the peak of a mixed frame.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/MixGroup.h"
#include "game/services/Sound.h"
#include "game/services/VolumeSettings.h"
#include "tests/game/services/SoundTestSupport.h"

namespace game {
namespace {

using engine::MixGroup;
using testing::SoundWorld;

float gainOf(SoundWorld& game, MixGroup group) { return game.world->system<engine::Audio>().mixer().groupGain(group); }

TEST(VolumeSettings, StoredVolumesSurviveAReopenedStoreAndBadOnesAreClamped) {
  // The process id in the name keeps test programs running side by side from sharing one file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("dimlight-volumes-" + std::to_string(::getpid()) + ".db");
  std::filesystem::remove(file);
  engine::Log log;
  log.setEcho(false);
  {
    // The inner block ends this store's life before the file is opened again, so the values below
    // come from the file and not from memory.
    auto store = engine::SettingsStore::open(file, log);
    store->setFloat(volume::kMusicKey, 40.0f);
    store->setFloat(volume::kEffectsKey, 250.0f);
    store->setString(volume::kAmbienceKey, "loud");
    store->flush();
  }
  auto store = engine::SettingsStore::open(file, log);
  EXPECT_FLOAT_EQ(readVolumePercent(*store, MixGroup::Music), 40.0f);
  EXPECT_FLOAT_EQ(readVolumePercent(*store, MixGroup::Effects), 100.0f) << "above the range is clamped";
  EXPECT_FLOAT_EQ(readVolumePercent(*store, MixGroup::Ambience), 100.0f) << "the wrong type counts as missing";
  // Writing an int over the stored float shows that either number type is accepted; only text
  // falls back to the default of 100.
  store->setInt(volume::kEffectsKey, -30);
  EXPECT_FLOAT_EQ(readVolumePercent(*store, MixGroup::Effects), 0.0f) << "an int is read, below the range clamped";
  store.reset();
  std::filesystem::remove(file);
}

TEST(VolumeSettings, TheSoundServiceHandsTheStoredVolumesToTheMixersGroups) {
  SoundWorld game;
  game.store->setFloat(volume::kMusicKey, 50.0f);
  game.store->setFloat(volume::kAmbienceKey, 20.0f);
  // applyVolumeSettings is not called here: the first request creates the service, and that alone
  // must pass the stored volumes on. Effects has nothing stored and so gets the full gain of 1.
  playMusic(*game.world, &AudioClipsSource::MainMenuClip);
  EXPECT_FLOAT_EQ(gainOf(game, MixGroup::Music), 0.5f);
  EXPECT_FLOAT_EQ(gainOf(game, MixGroup::Effects), 1.0f);
  EXPECT_FLOAT_EQ(gainOf(game, MixGroup::Ambience), 0.2f);
  game.frames(1);
  EXPECT_NEAR(game.peak(), 0.125f, 1e-5) << "the music clip of 0.25 at half volume";
  playEffect(*game.world, &AudioClipsSource::grab);
  game.frames(1);
  // Music at 0.25 × 0.5 = 0.125 plus the effect's untouched 0.25 makes 0.375.
  EXPECT_NEAR(game.peak(), 0.375f, 1e-5) << "the effect is not touched by the music volume";
}

TEST(VolumeSettings, ASwitchThatIsOffBeatsAVolumeThatIsUp) {
  struct Case {
    const char* what;
    bool musicOn;
    bool effectsOn;
    // Each player that is on adds its clip's 0.25, as both volumes are at 100.
    float expectedPeak;
  };
  const Case cases[] = {
      {"both on", true, true, 0.5f},
      {"music off", false, true, 0.25f},
      {"effects off", true, false, 0.25f},
      {"both off", false, false, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SoundWorld game;
    game.store->setFloat(volume::kMusicKey, 100.0f);
    game.store->setFloat(volume::kEffectsKey, 100.0f);
    game.sound().MusicEnabled(c.musicOn);
    game.sound().EffectsEnabled(c.effectsOn);
    // Applied after the switches are set, so the test would notice if full volumes turned a
    // switched-off player on again.
    applyVolumeSettings(*game.world);
    playMusic(*game.world, &AudioClipsSource::MainMenuClip);
    playEffect(*game.world, &AudioClipsSource::grab);
    game.frames(1);
    EXPECT_NEAR(game.peak(), c.expectedPeak, 1e-5);
  }
}

TEST(VolumeSettings, AnAmbiencePlayerFollowsTheAmbienceVolumeOnly) {
  SoundWorld game;
  game.store->setFloat(volume::kAmbienceKey, 40.0f);
  // With the effects group silenced, a source that wrongly followed it would not be heard at all.
  game.store->setFloat(volume::kEffectsKey, 0.0f);
  applyVolumeSettings(*game.world);
  auto& bed = game.world->createObject("Bed").addComponent<engine::AudioSource>();
  // This source belongs to no service; its group alone decides which volume applies, giving 0.5 ×
  // 0.4 = 0.2.
  bed.setGroup(MixGroup::Ambience);
  bed.setClip(testing::testClip("wind", 5.0, 0.5f));
  bed.play();
  game.frames(1);
  EXPECT_NEAR(game.peak(), 0.2f, 1e-5);
}

}  // namespace
}  // namespace game
