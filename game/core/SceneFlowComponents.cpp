/*
 * Pairs each of the six behaviours that work between scenes with its name as text in the registry
 * it is given. The names are plain strings, so renaming a class does not change them.
 */
#include "game/core/SceneFlowComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/core/BackKeyHandler.h"
#include "game/core/BackPressPause.h"
#include "game/core/CameraFade.h"
#include "game/core/ExitPanel.h"
#include "game/core/LoadingScriptHandler.h"
#include "game/core/Splash.h"

namespace game {

void registerSceneFlowComponents(engine::ComponentRegistry& registry) {
  registry.add<CameraFade>("CameraFade");
  registry.add<LoadingScriptHandler>("LoadingScriptHandler");
  registry.add<Splash>("Splash");
  registry.add<BackPressPause>("BackPressPause");
  registry.add<ExitPanel>("ExitPanel");
  registry.add<BackKeyHandler>("BackKeyHandler");
}

}  // namespace game
