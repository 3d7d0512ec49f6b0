/*
 * Fills the caller's registry with the component types a game world needs, engine groups first and
 * then the game's own, and finishes by adding a set-up function for worlds. Most types come in
 * through one function per module, so a new component usually belongs in its module's function and
 * not here.
 */
#include "game/GameComponents.h"

#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/CoreComponents.h"
#include "engine/mesh/MeshComponents.h"
#include "engine/nav/NavComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/touch/TouchComponents.h"
#include "engine/ui/UiComponents.h"
#include "game/actors/ActorComponents.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/SceneFlowComponents.h"
#include "game/frontend/FrontendComponents.h"
#include "game/KitBinding.h"
#include "game/kit/KitComponents.h"
#include "game/level/LevelComponents.h"
#include "game/services/ServiceComponents.h"

namespace game {

void registerGameComponents(engine::ComponentRegistry& registry) {
  // The engine's components that the game's scenes are built from.
  engine::registerCoreComponents(registry);
  engine::registerUiComponents(registry);
  engine::registerMeshComponents(registry);
  engine::registerPhysicsComponents(registry);
  engine::registerNavComponents(registry);
  engine::registerAnimComponents(registry);
  engine::registerAudioComponents(registry);
  engine::registerRenderComponents(registry);
  engine::registerTouchComponents(registry);
  // Game state and scene flow.
  registry.add<GameManager>("GameManager");
  // The string is given separately from the type, so renaming the class leaves the registered name
  // as it was.
  registry.add<GameData>("GameData");
  registerSceneFlowComponents(registry);
  registerLevelComponents(registry);
  registerActorComponents(registry);
  registerFrontendComponents(registry);
  registerServiceComponents(registry);
  registerKitComponents(registry);
  // bindKit is handed over as a function and is not called at this point.
  registry.addWorldSetUp(bindKit);
}

}  // namespace game
