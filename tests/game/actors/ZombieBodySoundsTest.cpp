/*
 * Checks what the player hears of a zombie: its steps, its groans, and its wound and death cries.
 * A test builds a ZombieNearby, moves or hits the zombie, steps the world, and then asks the audio
 * system how loud the source is in each ear and whether it is muffled. The names of the clips
 * sounding tell which sound was chosen. The fixture's pointers stay null when the prefab fails to
 * load, so the tests assert on them before use.
 */
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneFile.h"
#include "engine/mesh/Material.h"
#include "engine/mesh/MeshRenderer.h"
#include "game/actors/ZombieCries.h"
#include "game/actors/ZombieGroans.h"
#include "game/kit/DamageReceiver.h"
#include "game/kit/FootstepSounds.h"
#include "tests/game/actors/DetectorTestSupport.h"

namespace game::testing {
namespace {

// A wooden floor, the player's ears 1.6 m up at the origin facing -z, and a zombie made from
// the hit-mode target's prefab (the zombies of the levels carry the same body sounds), standing
// ahead and to the right.
struct ZombieNearby : DetectorWorld {
  engine::Object* zombie = nullptr;
  engine::Object* body = nullptr;
  // The source on the Body Sounds child, which plays steps and cries. The zombie's root object has
  // a second source of its own, so the two must not be mixed up.
  engine::AudioSource* sounds = nullptr;

  // A constructor cannot use the ASSERT macros, which return a value-less result from the
  // function, so a failed load is reported with EXPECT and the constructor leaves early.
  ZombieNearby() {
    // Half a metre thick and centred at -0.25, the slab has its top at y = 0, the height the
    // zombie's origin is placed at.
    engine::Object& ground = wall(engine::Vec3(0.0f, -0.25f, 0.0f), engine::Vec3(60.0f, 0.5f, 60.0f), "Floor");
    engine::Material wood;
    wood.texture = engine::ProceduralTexture::Wood;
    // The step clips are expected to follow this texture: the gait test looks for names starting
    // with zombie_step_wood_.
    ground.addComponent<engine::MeshRenderer>().setMaterial(wood);
    engine::Object& camera = world->createObject("Camera", player);
    camera.addComponent<engine::AudioListener>();
    placePlayer(engine::Vec3(0.0f, 1.6f, 0.0f));

    std::ifstream file(std::string(DIMLIGHT_SOURCE_DIR) + "/assets/scenes/prefabs/HitTarget.json");
    std::string error;
    const auto prefab = engine::SceneFile::parse(std::string(std::istreambuf_iterator<char>(file), {}),
                                                 "HitTarget.json", world->registry(), error);
    EXPECT_TRUE(prefab) << error;
    if (!prefab) return;
    zombie = prefab->build(*world).front();
    zombie->transform().setPosition(engine::Vec3(5.0f, 0.0f, -6.0f));
    body = world->findByPath("Hit Target/Body Sounds");
    EXPECT_NE(body, nullptr);
    if (body != nullptr) sounds = body->getComponent<engine::AudioSource>();
    // The zombie was moved after it was built, so physics has to take over the new positions
    // before the first step.
    physics().syncTransforms();
  }

  [[nodiscard]] engine::VoicePlacement heard() const {
    // Dereferences sounds, so a test must have checked that it is not null.
    return world->system<engine::Audio>().placementFor(*sounds);
  }
  [[nodiscard]] std::vector<std::string> sounding() const {
    std::vector<std::string> names;
    for (const engine::SoundingVoice& voice : sounds->voices()) names.push_back(voice.clip->name());
    return names;
  }
};

TEST(ZombieBodySounds, StepsComeFromTheZombieAtItsGaitOnTheFloorUnderIt) {
  struct Gait {
    const char* what;
    float speed;  // metres a second: the zombie's walk and run
    bool wall;    // a wall between the player and the zombie
    float fewest, most;  // steps a second
  };
  const Gait gaits[] = {
      {"walking", 2.0f, false, 1.8f, 2.5f},
      {"running", 3.0f, false, 2.5f, 3.0f},
      {"walking behind a wall", 2.0f, true, 1.8f, 2.5f},
  };
  for (const Gait& g : gaits) {
    SCOPED_TRACE(g.what);
    ZombieNearby w;
    ASSERT_NE(w.sounds, nullptr);
    // The wall spans z from -7 to 1 at x = 2.5. The line from the player to the zombie crosses it
    // at z = -3 when the walk starts at x = 5 and near z = -1.2 when it ends at x = 13, so it
    // stays in the way throughout.
    if (g.wall) w.wall(engine::Vec3(2.5f, 1.5f, -3.0f), engine::Vec3(0.3f, 3.0f, 8.0f));
    w.physics().syncTransforms();
    const auto& feet = *w.body->getComponent<FootstepSounds>();
    EXPECT_TRUE(w.sounds->spatial());
    float loudestLeft = 0.0f, loudestRight = 0.0f, cutoff = 0.0f;
    std::vector<std::string> clips;
    // It walks across in front of the player, from right to further right.
    const double seconds = 4.0;
    for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
      // The position is worked out from the frame number, not added up, so rounding errors do not
      // build up over the walk.
      w.zombie->transform().setPosition(engine::Vec3(5.0f + g.speed * kFrame * frame, 0.0f, -6.0f));
      const int before = feet.steps();
      w.world->step(kFrame);
      // Only frames in which a foot came down are measured; the newest voice is then the step just
      // taken, which is why the last name is kept.
      if (feet.steps() == before) continue;
      const engine::VoicePlacement placement = w.heard();
      loudestLeft = std::max(loudestLeft, placement.left);
      loudestRight = std::max(loudestRight, placement.right);
      cutoff = placement.cutoffHz;
      clips.push_back(w.sounding().back());
    }
    // Over 4 s the walking limits of 1.8 to 2.5 allow 8 to 10 steps, and the running limits of 2.5
    // to 3.0 allow 10 to 12.
    const float rate = static_cast<float>(feet.steps()) / static_cast<float>(seconds);
    EXPECT_GE(rate, g.fewest);
    EXPECT_LE(rate, g.most);
    // Without a single step the loop below would check nothing and pass.
    ASSERT_FALSE(clips.empty());
    for (const std::string& clip : clips) EXPECT_EQ(clip.rfind("zombie_step_wood_", 0), 0u) << clip;
    EXPECT_GT(loudestRight, loudestLeft * 1.5f) << "it walks on the player's right";
    EXPECT_LT(loudestRight, 0.6f) << "8 m away, quieter than at hand";
    if (g.wall) {
      EXPECT_GT(cutoff, 0.0f) << "muffled by the wall";
    } else {
      EXPECT_EQ(cutoff, 0.0f) << "heard clear in the open";
    }
  }
}

// The levels' zombies groan on their own spatial player, heard from the mouth above the feet
// their object stands on (which may sink a little into the floor): from the zombie, in the open
// clear.
TEST(ZombieBodySounds, GroansComeFromTheZombiesMouthClearInTheOpen) {
  ZombieNearby w;
  ASSERT_NE(w.zombie, nullptr);
  w.zombie->transform().setPosition(engine::Vec3(6.0f, -0.05f, -8.0f));
  auto* voice = w.zombie->getComponent<engine::AudioSource>();
  voice->setSpatial(true);
  // With the feet at y = -0.05, under the floor's top, the centre lifts the source to 1.5 m, clear
  // of the slab.
  voice->setCenter(engine::Vec3(0.0f, 1.55f, 0.0f));
  auto& groans = w.zombie->addComponent<ZombieGroans>();
  // Two seconds of samples outlast the half second simulated, so a groan started after the 0.1 to
  // 0.2 s wait is still sounding when it is measured.
  groans.groans = {engine::AudioClip::fromSamples("groan", 22050, 1, std::vector<float>(22050 * 2, 0.1f))};
  groans.shortestWait = 0.1f;
  groans.longestWait = 0.2f;
  w.seconds(0.5);
  ASSERT_GE(groans.groaned(), 1);
  const engine::VoicePlacement heard = w.world->system<engine::Audio>().placementFor(*voice);
  EXPECT_GT(heard.right, heard.left * 1.5f);
  EXPECT_EQ(heard.cutoffHz, 0.0f) << "no wall between";
}

TEST(ZombieBodySounds, AShotZombieCriesOutFromWhereItFallsOnceAndIsHurtByEveryHit) {
  ZombieNearby w;
  ASSERT_NE(w.sounds, nullptr);
  // One frame runs before the hit so that the zombie's components have started.
  w.world->step(kFrame);
  auto* receiver = w.zombie->getComponent<DamageReceiver>();
  ASSERT_NE(receiver, nullptr);
  receiver->receiveHit();
  w.world->step(kFrame);
  auto* own = w.zombie->getComponent<engine::AudioSource>();
  EXPECT_FALSE(own->enabled()) << "the death switches the zombie's own player off";
  std::vector<std::string> heard = w.sounding();
  // A single hit both wounds and kills, so two voices sound together, the wound listed first.
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].rfind("zombie_hurt_", 0), 0u) << heard[0];
  EXPECT_EQ(heard[1], "zombie_die");
  const engine::VoicePlacement placement = w.heard();
  EXPECT_GT(placement.right, placement.left * 1.5f) << "the cry comes from the zombie, on the right";

  // The zombie is already dead here: this hit must add a wound but no second death cry. The count
  // of two includes the first wound, still sounding a frame later.
  receiver->receiveHit();
  w.world->step(kFrame);
  heard = w.sounding();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "zombie_die"), 1) << "it dies once";
  const auto isWound = [](const std::string& name) { return name.rfind("zombie_hurt_", 0) == 0; };
  EXPECT_EQ(std::count_if(heard.begin(), heard.end(), isWound), 2) << "a wound at every hit";
  EXPECT_EQ(w.body->getComponent<ZombieCries>()->wounds(), 2);
}

}  // namespace
}  // namespace game::testing
