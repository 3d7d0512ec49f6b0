#include "game/kit/Weapon.h"

#include <nlohmann/json.hpp>

namespace game {

void Weapon::awake() {
  if (Instance) {
    Instance.reset();
  } else {
    Instance = this;
  }
}

void Weapon::dumpState(nlohmann::json& out) const {
  out["bulletsLeft"] = bulletsLeft;
  out["ammo"] = ammo;
  out["current"] = Instance.get() == this;
}

void Weapon::describe(engine::TypeBuilder<Weapon>& type) {
  type.field("bulletsLeft", &Weapon::bulletsLeft).field("ammo", &Weapon::ammo);
}

}  // namespace game
