#include "game/GameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/kit/FirstPersonWalker.h"
#include "game/kit/MouseLook.h"
#include "game/kit/PlayerSetup.h"
#include "game/kit/Weapon.h"
#include "game/kit/WeaponInventory.h"
#include "game/level/ArrowMomentScript.h"
#include "game/level/DirectionArrow.h"
#include "game/level/GamePlayManager.h"

namespace game {

void registerGameComponents(engine::ComponentRegistry& registry) {
  // Game state and scene flow.
  registry.add<GameManager>("GameManager");
  registry.add<GameData>("GameData");
  // Level play.
  registry.add<GamePlayManager>("GamePlayManager");
  registry.add<DirectionArrow>("DirectionArrow");
  registry.add<ArrowMomentScript>("ArrowMomentScript");
  // The first-person kit.
  registry.add<FirstPersonWalker>("FirstPersonWalker");
  registry.add<MouseLook>("MouseLook");
  registry.add<Weapon>("Weapon");
  registry.add<WeaponInventory>("WeaponInventory");
  registry.add<PlayerSetup>("PlayerSetup");
}

}  // namespace game
