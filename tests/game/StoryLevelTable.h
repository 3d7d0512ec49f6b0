#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/level/GamePlayManager.h"
#include "game/level/LevelRules.h"

namespace game::testing {

// The story's rules, level 1 first, as the level table (tools/levels/gameplay_levels.py) gives
// them: the open button on level 1 (with the cut scene, and an ally only seen), the last object
// on levels 2 to 4 (the open-button volume still watched on 2, the arrow held on 3), the item
// button on 5 and the fight on 6 to 10.
inline std::vector<LevelRules> storyLevelRules() {
  std::vector<LevelRules> rules(10);
  rules[0] = {.ending = "openButton", .cutScene = true, .openVolume = true, .allyMeets = false};
  rules[1] = {.ending = "lastObject", .openVolume = true};
  rules[2] = {.ending = "lastObject", .arrowKeepsFirstObject = true};
  rules[3] = {.ending = "lastObject"};
  rules[4] = {.ending = "itemButton"};
  for (std::size_t i = 5; i < rules.size(); ++i) rules[i] = {.ending = "fight"};
  return rules;
}

// For a level scene built in code: a set-up controller whose table has the story's rules
// and nothing else, so that behaviours asking the chosen level's rules get the story's.
inline GamePlayManager& addStoryLevelTable(engine::World& world) {
  auto& manager = world.createObject("Level Table").addComponent<GamePlayManager>();
  for (const LevelRules& rules : storyLevelRules()) manager.MyLevelSetting.push_back(LevelSetting{.rules = rules});
  return manager;
}

}  // namespace game::testing
