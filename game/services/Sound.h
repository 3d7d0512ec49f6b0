#pragma once

#include "engine/audio/AudioClip.h"
#include "game/services/AudioClipsSource.h"

namespace engine {
class World;
}

namespace game {

// How every behaviour makes a sound: a clip field of the scene's clip registry, played by
// the one sound service.
//   playEffect(world(), &AudioClipsSource::openDoor);
//   playMusic(world(), &AudioClipsSource::MainMenuClip);
// Without a registered registry, with the field empty, or after the service is gone at the
// end of the run, nothing plays.
void playEffect(engine::World& world, engine::AudioClipPtr AudioClipsSource::*clip);
void playMusic(engine::World& world, engine::AudioClipPtr AudioClipsSource::*clip);

}  // namespace game
