/*
 * Reads the stored score and writes it as text into a label each time Refresh is called.
 */
#include "game/frontend/UpdateCoins.h"

#include <string>

#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"
#include "game/core/ProgressKeys.h"

namespace game {

void UpdateCoins::Refresh() {
  // Without a store, the score falls back to the same default that a missing key gives.
  score = world().hasStore() ? world().store().getInt(progress::kScore, progress::kScoreDefault)
                             : progress::kScoreDefault;
  if (coinText) coinText->setText(std::to_string(score));
}

void UpdateCoins::describe(engine::TypeBuilder<UpdateCoins>& type) {
  type.field("coinText", &UpdateCoins::coinText).method("Refresh", &UpdateCoins::Refresh);
}

}  // namespace game
