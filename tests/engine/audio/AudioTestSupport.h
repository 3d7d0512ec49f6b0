/*
 * Gives the audio tests a ready world with audio players, and clips whose effect on the mix can be
 * worked out by hand. A test builds an AudioWorld, takes players from it, and moves time on with
 * frames().
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/CoreComponents.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneList.h"
#include "engine/core/World.h"
#include "engine/core/WorldConfig.h"

namespace engine::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

inline std::string fixturePath(const std::string& name) {
  return std::string(DIMLIGHT_SOURCE_DIR) + "/tests/engine/audio/fixtures/sounds/" + name;
}

// A clip holding the same value in every sample: what it adds to the mix is easy to read.
inline AudioClipPtr steadyClip(std::string name, double seconds, float value = 1.0f, int rate = 22050) {
  // The sample count is seconds times rate, cut to a whole number: 0.2 s at 22050 gives 4410
  // samples in the one channel.
  return AudioClip::fromSamples(std::move(name), rate, 1,
                                std::vector<float>(static_cast<std::size_t>(seconds * rate), value));
}

// A world with the audio players registered and a quiet, captured log.
struct AudioWorld {
  // The world holds pointers to the log and the registry, so they come first and outlive it.
  Log log;
  ComponentRegistry registry;
  std::unique_ptr<LogCapture> capture;
  std::unique_ptr<World> world;

  explicit AudioWorld(SceneList scenes = SceneList::fromEntries({})) {
    log.setEcho(false);
    capture = std::make_unique<LogCapture>(log);
    registerCoreComponents(registry);
    registerAudioComponents(registry);
    world = std::make_unique<World>(WorldConfig{&log, &registry, std::move(scenes), nullptr, 3});
  }

  AudioSource& player(const std::string& name = "Player") {
    // Each call makes a new object, even for the same name. The world owns it, so the reference
    // ends with that object.
    return world->createObject(name).addComponent<AudioSource>();
  }
  Audio& audio() { return world->system<Audio>(); }

  void frames(int count) {
    for (int i = 0; i < count; ++i) world->step(kFrame);
  }
};

}  // namespace engine::testing
