/*
 * Pairs each of the kit's component types with the text name the registry knows it by.
 */
#include "game/kit/KitComponents.h"


#include "engine/core/ComponentRegistry.h"
#include "game/kit/DamageReceiver.h"
#include "game/kit/FootstepSounds.h"
#include "game/kit/FirstPersonWalker.h"
#include "game/kit/MouseLook.h"
#include "game/kit/UseRay.h"
#include "game/kit/WaypointWalker.h"
#include "game/kit/Weapon.h"
#include "game/kit/WeaponInventory.h"

namespace game {

void registerKitComponents(engine::ComponentRegistry& registry) {
  // The name is a plain string, independent of the type: renaming a class leaves it unchanged, and
  // scene files that use it depend on it.
  registry.add<FirstPersonWalker>("FirstPersonWalker");
  registry.add<FootstepSounds>("FootstepSounds");
  registry.add<MouseLook>("MouseLook");
  registry.add<Weapon>("Weapon");
  registry.add<WeaponInventory>("WeaponInventory");
  registry.add<UseRay>("UseRay");
  registry.add<WaypointWalker>("WaypointWalker");
  registry.add<DamageReceiver>("DamageReceiver");
}

}  // namespace game
