#pragma once

namespace engine {
class World;
}

namespace game::levelcalls {

// The in-level screens' calls into the long-lived services, each doing nothing when the
// service is not there (a level scene started without the first scene, a test).

// The button click: GenericButtonClip of the scene's clip registry, as an effect.
void click(engine::World& world);
// The advertising façade's two entry points, through its class-wide instance.
void videoAd();
void mediatedAd();

}  // namespace game::levelcalls
