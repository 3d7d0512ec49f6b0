#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers the behaviours between scenes under their class names: "CameraFade",
// "LoadingScriptHandler", "Splash", "BackPressPause", "ExitPanel", "BackKeyHandler". Calling it again changes nothing.
void registerSceneFlowComponents(engine::ComponentRegistry& registry);

}  // namespace game
