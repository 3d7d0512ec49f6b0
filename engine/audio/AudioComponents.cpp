/*
 * Makes the two audio components known to the registry by name, with a warmer that asks a world
 * for its Audio system and discards the result.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

namespace engine {

void registerAudioComponents(ComponentRegistry& registry) {
  registry.add<AudioSource>("AudioSource");
  registry.add<AudioListener>("AudioListener");
  registry.addSystemWarmer([](World& world) { (void)world.system<Audio>(); });
}

}  // namespace engine
