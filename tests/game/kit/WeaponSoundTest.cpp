/*
 * Fires a weapon and checks what the sound service's effects player holds and what the mixer made
 * of it. A voice can be read as soon as shoot() returns, but the peak tells of the last mixed
 * frame, so a frame has to run between the shot and that reading. Three tests share a world whose
 * sound service exists beforehand; the last builds its own, because there the setting must be
 * stored before the service is made.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "game/kit/Weapon.h"
#include "game/services/SoundManager.h"
#include "tests/game/kit/KitTestSupport.h"
#include "tests/game/services/SoundTestSupport.h"

namespace game {
namespace {

using testing::KitWorld;

// The kit's player holding a gun with a steady, quarter-loud shot sound, the world's sound
// service already made (as a menu or a level's start would have).
struct LoudWeaponWorld : KitWorld {
  Weapon* weapon = nullptr;

  LoudWeaponWorld() {
    Singleton<SoundManager>::Instance(*world);
    weapon = &world->createObject("Weapon", camera).addComponent<Weapon>();
    // No wait between shots, so two shots in a row can both fire without a frame between them.
    weapon->fireRate = 0.0f;
    weapon->bulletsLeft = 30;
    weapon->shotClip = testing::testClip("shot", 0.5);
    frames(2);
  }

  SoundManager& sound() { return *Singleton<SoundManager>::Instance(*world); }
  // Names of the clips the sound service's effects player sounds now.
  std::vector<std::string> effectClips() {
    std::vector<std::string> names;
    for (const auto& voice : sound().effectsPlayer()->voices()) names.push_back(voice.clip->name());
    return names;
  }
  // The loudest sample the mixer made in the last frame.
  float peak() { return world->system<engine::Audio>().lastPeak(); }
};

TEST(WeaponSound, EachShotPlaysTheShotClipOnTheSoundServicesEffectsPlayer) {
  LoudWeaponWorld w;
  ASSERT_TRUE(w.weapon->shoot());
  EXPECT_EQ(w.effectClips(), std::vector<std::string>{"shot"});
  EXPECT_TRUE(w.sound().musicPlayer()->voices().empty()) << "not on the music player";
  w.frames(1);
  EXPECT_NEAR(w.peak(), 0.25f, 1e-5) << "the mixer hears it";
  ASSERT_TRUE(w.weapon->shoot());
  EXPECT_EQ(w.effectClips(), (std::vector<std::string>{"shot", "shot"})) << "a shot does not cut the last one off";
  // Both clips still sound and their samples add up: 0.25 + 0.25 = 0.5.
  w.frames(1);
  EXPECT_NEAR(w.peak(), 0.5f, 1e-5);
  // Long enough for both clips to run out; a looping voice would still be listed.
  w.seconds(1.0);
  EXPECT_TRUE(w.effectClips().empty()) << "each shot sounds once";
}

TEST(WeaponSound, AShotThatIsNotFiredIsNotHeard) {
  struct Case {
    const char* what;
    int bulletsLeft;
    int ammo;
    float fireRate;
  };
  // The empty weapon refuses both pulls, so 0 clips are heard. The slow one fires once and then
  // has a second to wait, and no frame runs in between, so its count stays at 1.
  const Case cases[] = {
      {"an empty weapon", 0, 0, 0.0f},
      {"the second pull of a slow trigger", 30, 0, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoudWeaponWorld w;
    w.weapon->bulletsLeft = c.bulletsLeft;
    w.weapon->ammo = c.ammo;
    w.weapon->fireRate = c.fireRate;
    const bool firstFired = w.weapon->shoot();
    const std::size_t heardAfterFirst = w.effectClips().size();
    EXPECT_EQ(heardAfterFirst, firstFired ? 1u : 0u);
    EXPECT_FALSE(w.weapon->shoot());
    EXPECT_EQ(w.effectClips().size(), heardAfterFirst) << "no sound for the refused shot";
  }
}

TEST(WeaponSound, TheEffectsAndMasterSwitchesSilenceShotsAndTheMusicSwitchDoesNot) {
  struct Case {
    const char* what;
    void (*switchOff)(SoundManager&);
    bool heard;
  };
  const Case cases[] = {
      {"effects off", [](SoundManager& sound) { sound.EffectsEnabled(false); }, false},
      {"every sound off", [](SoundManager& sound) { sound.EnableSounds(false); }, false},
      {"music off", [](SoundManager& sound) { sound.MusicEnabled(false); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoudWeaponWorld w;
    // The service exists since the world's constructor, so the switch is set before the shot.
    c.switchOff(w.sound());
    EXPECT_TRUE(w.weapon->shoot()) << "the switches do not stop the weapon";
    w.frames(1);
    // A silenced shot leaves no voice on the player after the frame, rather than one that plays on
    // at no volume.
    EXPECT_EQ(w.effectClips().empty(), !c.heard);
    EXPECT_NEAR(w.peak(), c.heard ? 0.25f : 0.0f, 1e-5);
  }
}

// The switch a player stored in an earlier session holds for the first shot of this one.
TEST(WeaponSound, ShotsStaySilentWhenTheStoredSwitchSaysSoundsAreOff) {
  // LoudWeaponWorld would not do here: its constructor makes the sound service before a value
  // could be stored.
  KitWorld w;
  w.store->setString(SoundManager::kSoundsSettingsKey, "False");
  Weapon& weapon = w.world->createObject("Weapon", w.camera).addComponent<Weapon>();
  weapon.bulletsLeft = 5;
  weapon.shotClip = testing::testClip("shot", 0.5);
  w.frames(2);
  ASSERT_TRUE(weapon.shoot());
  w.frames(1);
  SoundManager* sound = Singleton<SoundManager>::Instance(*w.world);
  ASSERT_NE(sound, nullptr) << "the shot made the sound service on first use";
  EXPECT_TRUE(sound->effectsPlayer()->voices().empty());
  EXPECT_FLOAT_EQ(w.world->system<engine::Audio>().lastPeak(), 0.0f);
}

}  // namespace
}  // namespace game
