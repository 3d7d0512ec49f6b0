/*
 * Adds the listener to its world's Audio system when enabled and removes it when disabled or
 * destroyed, skipping removal if findSystem returns null.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"

namespace engine {

void AudioListener::onEnable() { world().system<Audio>().addListener(*this); }

void AudioListener::onDisable() {
  if (Audio* audio = world().findSystem<Audio>()) audio->removeListener(*this);
}

void AudioListener::onDestroy() { onDisable(); }

void AudioListener::describe(TypeBuilder<AudioListener>&) {}

}  // namespace engine
