/*
 * Registers the GameData fields with the type builder under their own names; a field added to the
 * class needs an entry here to be described too.
 */
#include "game/core/GameData.h"

namespace game {

void GameData::describe(engine::TypeBuilder<GameData>& type) {
  type.field("LevelCompleted", &GameData::LevelCompleted)
      .field("WeaponSelected", &GameData::WeaponSelected)
      .field("TotalScores", &GameData::TotalScores)
      .field("Coins", &GameData::Coins)
      .field("Gems", &GameData::Gems)
      .field("PlayerName", &GameData::PlayerName)
      .field("SetPlayerName", &GameData::SetPlayerName);
}

}  // namespace game
