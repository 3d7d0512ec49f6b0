/*
 * Gives the sound tests a world with predictable audio: clips of one constant value, so that an
 * expected peak is plain arithmetic on volumes and voices. SoundWorld fills a few registry fields
 * and leaves the others empty. Its helpers reach the players through the singleton, and so create
 * the service on first use.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/services/AudioClipsSource.h"
#include "game/services/SoundManager.h"
#include "tests/game/GameTestSupport.h"

namespace game::testing {

// The sample count is seconds times the rate: 0.5 s gives 11025 samples, all equal to value.
inline engine::AudioClipPtr testClip(std::string name, double seconds, float value = 0.25f) {
  constexpr int kRate = 22050;
  return engine::AudioClip::fromSamples(std::move(name), kRate, 1,
                                        std::vector<float>(static_cast<std::size_t>(seconds * kRate), value));
}

// A game world whose scene has a clip registry of short, steady test clips.
struct SoundWorld : GameWorld {
  AudioClipsSource* clips = nullptr;

  explicit SoundWorld(const std::string& storedSwitch = "") {
    // Stored before anything asks for the service, so that the switch is there when it is created.
    // An empty argument stores nothing, which is the case of a new player.
    if (!storedSwitch.empty()) store->setString("sounds_settings_key", storedSwitch);
    clips = &world->createObject("Clips").addComponent<AudioClipsSource>();
    clips->MainMenuClip = testClip("menu", 10.0);
    clips->LevelSelectionClip = testClip("selection", 10.0);
    clips->grab = testClip("grab", 0.5);
    clips->openDoor = testClip("door", 1.0);
    clips->Sunspense = testClip("sting", 2.0);
  }

  // Dereferences without a check, so it must not be used after the service was destroyed.
  SoundManager& sound() { return *Singleton<SoundManager>::Instance(*world); }
  engine::AudioSource& music() { return *sound().musicPlayer(); }
  engine::AudioSource& effects() { return *sound().effectsPlayer(); }
  // Names of the clips the effects player sounds now.
  std::vector<std::string> effectClips() {
    std::vector<std::string> names;
    for (const auto& voice : effects().voices()) names.push_back(voice.clip->name());
    return names;
  }
  float peak() { return world->system<engine::Audio>().lastPeak(); }
};

}  // namespace game::testing
