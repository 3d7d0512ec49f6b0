#include "game/kit/DamageReceiver.h"

#include <nlohmann/json.hpp>

namespace game {

void DamageReceiver::dumpState(nlohmann::json& out) const { out["hits"] = hits; }

void DamageReceiver::describe(engine::TypeBuilder<DamageReceiver>& type) {
  type.field("onHit", &DamageReceiver::onHit).field("hits", &DamageReceiver::hits);
}

}  // namespace game
