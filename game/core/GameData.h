#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace game {

// Designer-edited numbers about the player, kept beside the game manager so that they
// survive scene changes with it. The game's operations neither read nor write them: what
// outlives a run is in the settings store under the progress keys.
class GameData : public engine::Component {
 public:
  int LevelCompleted = 0;
  int WeaponSelected = 0;
  int TotalScores = 0;
  int Coins = 0;
  int Gems = 0;
  std::string PlayerName;
  bool SetPlayerName = false;

  static void describe(engine::TypeBuilder<GameData>& type);
};

}  // namespace game
