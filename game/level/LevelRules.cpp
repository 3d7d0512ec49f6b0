/*
 * Translates the ending names of the level table into the Ending enum and binds the record's
 * fields to their names in the scene.
 */
#include "game/level/LevelRules.h"

namespace game {

// Matching is exact: "fight" gives Fight, but "Fight" gives nullopt. That keeps a misspelling
// apart from the empty name, which is a valid None.
std::optional<LevelRules::Ending> LevelRules::parseEnding(std::string_view name) {
  if (name.empty()) return Ending::None;
  if (name == "openButton") return Ending::OpenButton;
  if (name == "lastObject") return Ending::LastObject;
  if (name == "itemButton") return Ending::ItemButton;
  if (name == "fight") return Ending::Fight;
  return std::nullopt;
}

void LevelRules::describe(engine::RecordBuilder<LevelRules>& record) {
  record.field("ending", &LevelRules::ending)
      .field("cutScene", &LevelRules::cutScene)
      .field("openVolume", &LevelRules::openVolume)
      .field("arrowKeepsFirstObject", &LevelRules::arrowKeepsFirstObject)
      .field("allyMeets", &LevelRules::allyMeets);
}

}  // namespace game
