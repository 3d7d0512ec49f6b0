#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers the behaviours between scenes under their class names: "CameraFade",
// "LoadingScriptHandler", "Splash", "BackPressPause", "ExitPanel", "BackKeyHandler".
void registerSceneFlowComponents(engine::ComponentRegistry& registry);

}  // namespace game
