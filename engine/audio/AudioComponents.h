#pragma once

namespace engine {

class ComponentRegistry;

// "AudioSource", "AudioListener".
void registerAudioComponents(ComponentRegistry& registry);

}  // namespace engine
