#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

// The main menu's leaderboard: the local best hit-mode score ("highscore") and the
// player's name (the stored one when "setPlayerName" holds "yes", else "Player"), filled
// in each time the panel is shown. Close hides the panel's parent (what the menu shows).
//
// Scene file ("LeaderBoardHandler"): BestScoreText, PlayerNameText, Panel.
class LeaderBoardHandler : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> BestScoreText;
  engine::Ref<engine::Text> PlayerNameText;
  engine::Ref<engine::Object> Panel;

  void Refresh();
  void Close();

  static void describe(engine::TypeBuilder<LeaderBoardHandler>& type);

 protected:
  void onEnable() override { Refresh(); }
};

}  // namespace game
