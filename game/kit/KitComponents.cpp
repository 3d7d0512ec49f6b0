#include "game/kit/KitComponents.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "game/kit/DamageReceiver.h"
#include "game/kit/FirstPersonWalker.h"
#include "game/kit/MouseLook.h"
#include "game/kit/PlayerSetup.h"
#include "game/kit/UseRay.h"
#include "game/kit/WaypointWalker.h"
#include "game/kit/Weapon.h"
#include "game/kit/WeaponInventory.h"

namespace game {

namespace {
template <class C>
void addOnce(engine::ComponentRegistry& registry, const std::string& name) {
  if (registry.find(name) == nullptr) registry.add<C>(name);
}
}  // namespace

void registerKitComponents(engine::ComponentRegistry& registry) {
  addOnce<FirstPersonWalker>(registry, "FirstPersonWalker");
  addOnce<MouseLook>(registry, "MouseLook");
  addOnce<Weapon>(registry, "Weapon");
  addOnce<WeaponInventory>(registry, "WeaponInventory");
  addOnce<PlayerSetup>(registry, "PlayerSetup");
  addOnce<UseRay>(registry, "UseRay");
  addOnce<WaypointWalker>(registry, "WaypointWalker");
  addOnce<DamageReceiver>(registry, "DamageReceiver");
}

}  // namespace game
