/*
 * Works out a completed story level's cash, shows it and adds it to the stored coin balance, at
 * most once per component instance.
 */
#include "game/frontend/LevelCashReward.h"

#include <charconv>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"
#include "game/core/GameManager.h"
#include "game/core/ProgressKeys.h"

namespace game {

namespace {

// Accepts only a whole positive number: "250" gives 250, while "250 coins", "+250", "-5", an empty
// label or an overflowing number gives 0.
int parsedCash(const engine::Ref<engine::Text>& label) {
  if (!label) return 0;
  const std::string& text = label->text();
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value > 0 ? value : 0;
}

}  // namespace

void LevelCashReward::OnLevelCompleted() {
  if (rewarded_ || GameManager::currentMode() != kStoryMode || !world().hasStore()) return;
  // Set only after the checks above, so a call in another mode or without a store doesn't use up
  // the payment.
  rewarded_ = true;
  const int level = GameManager::currentLevel();
  int cash = 0;
  // With three entries, level 3 reads index 2, while levels 0 and 4 fall back to the label.
  if (level >= 1 && static_cast<std::size_t>(level) <= CashPerLevel.size()) {
    cash = std::max(0, CashPerLevel[static_cast<std::size_t>(level - 1)]);
    if (CashText) CashText->setText(std::to_string(cash));
  } else {
    cash = parsedCash(CashText);
  }
  engine::SettingsStore& store = world().store();
  // Balance and cash are both at least 0 here, so the subtraction in the limit test cannot
  // overflow.
  const int balance = std::max(0, store.getInt(progress::kScore, progress::kScoreDefault));
  // A balance near the limit stays at the limit instead of wrapping round.
  const int total = balance > std::numeric_limits<int>::max() - cash ? std::numeric_limits<int>::max() : balance + cash;
  store.setInt(progress::kScore, total);
  paid_ = cash;
  world().log().info("game", "level " + std::to_string(level) + " paid " + std::to_string(cash) + " coins");
}

void LevelCashReward::describe(engine::TypeBuilder<LevelCashReward>& type) {
  type.field("CashPerLevel", &LevelCashReward::CashPerLevel)
      .field("CashText", &LevelCashReward::CashText)
      .method("OnLevelCompleted", &LevelCashReward::OnLevelCompleted);
}

}  // namespace game
