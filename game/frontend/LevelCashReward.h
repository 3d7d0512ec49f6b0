#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

// Pays a completed story level's cash into the coin balance ("score"), which the shop
// spends. The level scene binds OnLevelCompleted to the screen manager's completion event,
// so the result screens themselves still write nothing: level n pays CashPerLevel[n - 1]
// (or what CashText holds when the list has no entry for it), once per level scene, only
// in story mode. With CashText set it writes the level's cash there before the
// level-complete screen counts it up, so the screen shows what was paid.
//
// Scene file ("LevelCashReward"): CashPerLevel (list of integers), CashText (Text or null).
class LevelCashReward : public engine::Behaviour {
 public:
  std::vector<int> CashPerLevel;
  engine::Ref<engine::Text> CashText;

  void OnLevelCompleted();

  // The cash paid by the last completion (0 before).
  [[nodiscard]] int paid() const { return paid_; }

  static void describe(engine::TypeBuilder<LevelCashReward>& type);

 private:
  bool rewarded_ = false;
  int paid_ = 0;
};

}  // namespace game
