#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/FieldCodec.h"

namespace game {

// How a story level is won, and the few ways a level differs from the others, as the level
// table states them (tools/levels/gameplay_levels.py writes one record per level into the
// level scene). Behaviours ask the chosen level's record instead of testing level numbers; a
// level the scene does not configure has the default record: no rule of its own.
struct LevelRules {
  enum class Ending { None, OpenButton, LastObject, ItemButton, Fight };

  // The rule that completes the level besides a "Finish" volume, by its table name:
  //   "openButton"  a grab, then the open button inside an "OpenAbleObject" volume (3 s);
  //   "lastObject"  the last grab (2 s);
  //   "itemButton"  the last grab readies the item button, which swaps the vehicle (3 s);
  //   "fight"       the last grab shows the fire button; the story zombie's death ends it;
  //   ""            nothing but a "Finish" volume.
  std::string ending;
  // The level opens with the cut scene, and its minimap stays hidden until the scene ends.
  bool cutScene = false;
  // The player's "OpenAbleObject" volumes offer the level's open button (once grabed is set).
  bool openVolume = false;
  // The direction arrow keeps facing the level's first object whatever is grabbed.
  bool arrowKeepsFirstObject = false;
  // Touching the ally makes it follow; where this is false the ally is only seen.
  bool allyMeets = true;

  // The ending named by `ending`; None for a name that is no rule (the scene check refuses it).
  [[nodiscard]] Ending end() const { return parseEnding(ending).value_or(Ending::None); }
  [[nodiscard]] static std::optional<Ending> parseEnding(std::string_view name);
  // The level's main door is shut until its open button: the other levels' stand open.
  [[nodiscard]] bool mainDoorOpensAtStart() const { return end() != Ending::OpenButton; }

  static void describe(engine::RecordBuilder<LevelRules>& record);
};

}  // namespace game
