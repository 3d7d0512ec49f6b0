/*
 * Registers each field of a weapon slot under its text name, so a renamed member needs its string
 * kept as it is for data stored under that name to match.
 */
#include "game/kit/WeaponSlot.h"

namespace game {

void WeaponSlot::describe(engine::RecordBuilder<WeaponSlot>& record) {
  record.field("name", &WeaponSlot::name)
      .field("owned", &WeaponSlot::owned)
      .field("bulletsLeft", &WeaponSlot::bulletsLeft)
      .field("ammo", &WeaponSlot::ammo)
      .field("magazine", &WeaponSlot::magazine)
      .field("magazineSize", &WeaponSlot::magazineSize)
      .field("fireRate", &WeaponSlot::fireRate)
      .field("reloadSeconds", &WeaponSlot::reloadSeconds)
      .field("range", &WeaponSlot::range);
}

}  // namespace game
